// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/strings.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {
// Holds the program's message texts in one table keyed by number and turns an id into text, with
// or without values filled in. The literals sit in a constant array whose order is checked while
// compiling; the first lookup copies them into a vector of strings that stays for the rest of the
// run. A plain lookup searches that vector and hands back a reference into it. The lookup with
// arguments starts from the plain one, then builds a new string in which %1 to %9 are replaced. An
// id the table lacks gives an empty text in both forms, not an error.
struct Entry {
    // Ids rise strictly from entry to entry, but gaps are fine: 605 is followed by 650. A new
    // entry goes at the place its number demands, not at the end of a group by topic. Callers
    // reach a text by this number alone, so changing or dropping an id that is still asked for
    // compiles without complaint and shows up as an empty message at run time.
    int id;
    // Never null, because a std::string is later built from it. Texts come in two kinds: those
    // with %1, %2 and so on are for the overload with arguments, while those with conversions such
    // as %.1lf or %d (10701) have the printf form, where a literal percent sign is doubled as in
    // 10258. A plain label such as "% Fat" must not be used as a printf format, since "% F" would
    // itself read as a conversion. Where a text runs over several source lines the compiler joins
    // the pieces with nothing between them, so the blank has to stand inside one of the quotes.
    const char* text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {108, "Tips file does not exist in the prescribed directory"},
    {109, "Trouble reading the tips file"},
    {300, "Fennick"},
    {500, "Breakfast"},
    {501, "Brunch"},
    {502, "Lunch"},
    {503, "Dinner"},
    {504, "Meal 5"},
    {505, "Meal 6"},
    {506, "Meal 7"},
    {507, "Meal 8"},
    {508, "Meal 9"},
    {509, "Meal 10"},
    {600, "% Fat"},
    {601, "% Carb"},
    {602, "% Protein"},
    {603, "Points"},
    {604, "Amount (g)"},
    {605, "Carbs, Net (g)"},
    // Our database is USDA Standard Reference release 24.
    {650, "Source: USDA SR24 Database"},
    {653, "Source: User defined"},
    {700, "This is an easy diet.  Weight change is under 1 pound per week."},
    {701, "This diet is possible for most people, but can be challenging.  Weight change should be from 1 to 2 "
          "pounds per week."},
    {702, "This is a 'crash diet', and is likely to change your bodyfat ratio for the worse.  Weight change is "
          "greater than 2 pounds per week.  This is NOT recommended."},
    {703, "This is an easy diet.  Weight change is less than 0.5 kg per week."},
    {704, "This diet is possible for most people, but can be challenging.  Weight change should be from 0.5 to 1 "
          "kg per week."},
    {705, "This is a 'crash diet', and is likely to change your bodyfat ratio for the worse.  Weight change is "
          "greater than 1 kg per week.  This is NOT recommended."},
    {900, "Shoulder Press, Upwards Row, Front Lateral Raise"},
    {901, "Dips, Tricep Extension, Overhead Tricep Press"},
    {902, "Incline Bench Press, Incline Flye"},
    {903, "Bent-Over Lateral, Seated Row, Bent Over Row"},
    {904, "Chin-up, Barbell Curl, Preacher Curl"},
    {905, "Wide Grip Pull-Up, Lat Pull Down"},
    {906, "Bench Press, Flye"},
    {907, "Dumbbell or Barbell Shrug, Upright Row"},
    {908, "Crunch, Sit-up, Incline Crunch, Incline Sit-up"},
    {909, "Side Lateral Raise"},
    {910, "Seated Twist with Pole, Standing Twist"},
    {911, "Seated Row, Deadlift"},
    {912, "Palm-up Forearm Curl, Palm-down Forearm Curl, Reverse Curl"},
    {913, "Deadlift, Hyper Extension"},
    {914, "Wide Grip Pull-Up, Lat Pull-Down, Crunch"},
    {915, "Seated Row, Bent-Over Row"},
    {916, "Hanging Leg or Knee Raise, Leg Raise"},
    {917, "Lunge, Leg Curl, Squat"},
    {918, "Squat, Leg Press, Leg Extension, Lunge"},
    {919, "Leg Curl"},
    {921, "Standing Calf Raise, Seated Calf Raise"},
    {1000, "Personal"},
    {1001, "Professional"},
    {1002, "Diet"},
    {1003, "Fitness"},
    {1010, "Number"},
    {1011, "Text"},
    {1012, "Time"},
    {1100, "Resting"},
    {1101, "Very Light"},
    {1102, "Light"},
    {1103, "Moderate"},
    {1104, "Heavy"},
    {1105, "Very Heavy"},
    {2000, "Weight"},
    {2001, "Height"},
    {2002, "Body Fat %"},
    {2003, "BMI"},
    {2004, "Sleep"},
    {2005, "Wake Time"},
    {2006, "Pulse"},
    {2007, "Sys. Blood Pres."},
    {2008, "Dia. Blood Pres."},
    {2009, "VO2 Max"},
    {2010, "Temperature"},
    {2011, "Neck"},
    {2012, "Shoulders"},
    {2013, "Chest"},
    {2014, "Stomach"},
    {2015, "Waist"},
    {2016, "Hips"},
    {2017, "Left Bicep"},
    {2018, "Right Bicep"},
    {2019, "Left Forearm"},
    {2020, "Right Forearm"},
    {2021, "Left Thigh"},
    {2022, "Right Thigh"},
    {2023, "Left Calf"},
    {2024, "Right Calf"},
    {9000, "Are you sure you wish to remove this variable from this health entry?"},
    {9001, "Are you sure you want to delete this exercise field?  It will be deleted in any exercise it was used in."},
    {9002, "Are you sure you want to delete this exercise?"},
    {9003, "Are you sure you want to delete this routine?"},
    {9004, "Are you sure you want to delete this user and all associated data?"},
    {9005, "Are you sure you want to delete this food item?"},
    {9006, "Are you sure you wish to delete this journal entry?"},
    {9007, "Are you sure you want to delete this custom food?"},
    {9010, "Are you sure you wish to delete this meal?"},
    {9015, "Are you sure you want to delete this health entry?"},
    {10001, "This user name is already taken.  Choose a unique name."},
    {10002, "Not enough data exists to create this graph."},
    {10003, "You have not yet set your nutritional goals, so a report is not possible."},
    {10004, "The end date must be later than the start date."},
    {10006, "Could not create update process.  Auto update failed.  You may have to perform the update manually."},
    {10007, "You are running the latest version. No updates are available at this time."},
    {10011, "Welcome to Fennick. Each person who keeps a journal here has a profile of their own. Press \"Next >>\" to "
            "create yours and set your nutritional goals, or \"Skip\" to look around with the example user first."},
    {10012, "This name cannot be used, because it becomes the name of the user's data file. Leave out the characters "
            "\\ / : * ? \" < > |, do not end the name with a dot or a blank, and do not use a device name such as CON "
            "or NUL."},
    {10013, "Fennick keeps at most 255 users. Delete a user before you create a new one."},
    {10014, "The Fennick web site did not answer in time. Check your connection and try again later."},
    {10100, "Type a name for the new user."},
    {10101, "The names qbd and foods belong to Fennick's own files (qbd.db and foods.db). Choose another name."},
    {10102, "This name would share the data file %2 with the user \"%1\", because this folder does not tell capital "
            "from small letters. Choose another name."},
    {10103, "\"%1\" was not deleted: the days of \"%2\" must be saved before another user becomes active, and they "
            "could not be."},
    {10104, "Exported %1 of \"%2\" to %3."},
    {10105, "Exported %1 of \"%2\" to the folder %3, one CSV file for each kind of record."},
    {10106, "%1 is one of Fennick's data files, which an export would replace. Choose another name or folder."},
    {10107, "Could not export the journal of \"%1\": %2"},
    {10108, "No web browser could be started. To open the page, copy its address into a browser:\n\n%1"},
    {10109, "The check for updates failed: %1"},
    {10110, "\"%1\" and every day recorded for them will be deleted."},
    {10200, "Nothing was added: the amount is not a number. Type how many of the unit to add, such as 1 or 0.5."},
    {10201, "Nothing was added: the amount must be more than 0."},
    {10202, "No matches found in database."},
    {10203, "No earlier day has a meal of this name to copy."},
    {10250, "Highlighted Food"},
    {10251, "Meal"},
    {10252, "Goal"},
    {10253, "Protein"},
    {10254, "Carbohydrates"},
    {10255, "Fat"},
    {10256, "Nutrient"},
    {10257, "Value"},
    {10258, "This food's protein is %0.1lf %% complete."},
    {10259, "Protein Quality Comparison"},
    {10260, "Food"},
    {10261, "Ideal Protein"},
    {10262, "mg"},
    {10263, "Name"},
    {10264, "Tryptophan"},
    {10265, "Histidine"},
    {10266, "Methionine"},
    {10267, "Isoleucine"},
    {10268, "Threonine"},
    {10269, "Valine"},
    {10270, "Lysine"},
    {10271, "Phenylalanine"},
    {10272, "Leucine"},
    {10300, "Are you sure you want to delete the variable \"%1\"? None of your dates holds a value of it."},
    {10301, "Are you sure you want to delete the variable \"%1\"? Its values will be deleted from the one date of "
            "yours that holds them."},
    {10302, "Are you sure you want to delete the variable \"%1\"? Its values will be deleted from the %2 dates of "
            "yours that hold them."},
    {10303, "The values other users recorded of it are deleted from their files the next time each of them opens their "
            "journal."},
    {10400, "Please enter a number."},
    {10401, "Please enter a whole number."},
    {10500, "Fennick is already open on the data folder %1. Switch to that window, or close it and start Fennick "
            "again."},
    {10501, "Fennick could not save your data:\n\n%1\n\nFree some space or make the folder writable, then try again. "
            "If you quit without saving, everything since the last save is lost."},
    {10502, "Try Again"},
    {10503, "Quit Without Saving"},
    {10504, "Back to Fennick"},
    {10600, "Are you sure you want to delete the exercise field \"%1\"?  It will be deleted in any exercise it was "
            "used in."},
    {10601, "Its values in %1 of %2 on %3 will be deleted with it."},
    {10602, "The exercise \"%1\" records no other field and will be deleted too, with its sets and its places in "
            "routines."},
    {10603, "These exercises record no other field and will be deleted too, with their sets and their places in "
            "routines: %1."},
    {10604, "Are you sure you want to delete the exercise \"%1\"?  It will be taken out of every routine."},
    {10605, "Its %1 in %2 on %3 will be deleted with it."},
    {10606, "Are you sure you want to delete the routine \"%1\"?"},
    {10607, "Its %1 on %2 will be deleted with it."},
    {10608, "What other users recorded of it will be deleted too."},
    {10609, "Are you sure \"%1\" should no longer record \"%2\"?  Its values in %3 of %4 on %5 will be deleted."},
    {10610, "An exercise records at least one field. To delete \"%1\", press Delete."},
    {10611, "The name \"%1\" is already in use. Choose another name."},
    {10612, "%1, set %2"},
    {10613, "%1, Set %2"},
    {10614, "(exercise no longer defined)"},
    {10615, "(routine no longer defined)"},
    {10620, "1 set"},
    {10621, "%1 sets"},
    {10622, "1 workout"},
    {10623, "%1 workouts"},
    {10624, "1 date"},
    {10625, "%1 dates"},
    {10650, "Are you sure you want to delete the workout \"%1\" of %2 at %3 and its %4 sets?"},
    {10651, "Are you sure you want to delete the workout \"%1\" of %2 at %3 and its one set?"},
    {10652, "Are you sure you want to delete the workout \"%1\" of %2 at %3? It holds no sets."},
    {10655, " <No Column>"},
    {10656, "Date"},
    {10657, "%1 - %2 Calories"},
    {10658, "%1 @ %2"},
    {10659, "%1 [set %2]"},
    {10660, "%1 : %2 [set %3]"},
    {10700, "Press the calculate button to determine the details of this diet plan."},
    {10701, "You wish to diet from %.1lf to %.1lf pounds in %d days.\nThis requires a daily change of %d calories."},
    {10702, "You wish to diet from %.1lf to %.1lf kg in %d days.\nThis requires a daily change of %d calories."},
    {10703, "Fennick keeps heights of up to 255 inches (21 ft 3 in.). Please check the height."},
    {10704, "Fennick keeps heights of up to 255 cm. Please check the height."},
    {10705, "Sedentary (eg. desk job)"},
    {10706, "Physical Labour (eg. construction)"},
    {10707, "Hard Labour (eg. shovelling dirt)"},
    {10708, "Elite Athlete (e.g. Olympic training)"},
    {10709, "Male"},
    {10710, "Female"},
    {10711, "None"},
    {10712, "Pregnant, 1st Trimester"},
    {10713, "Pregnant, 2nd Trimester"},
    {10714, "Pregnant, 3rd Trimester"},
    {10715, "Lactation, 1st 6 months"},
    {10716, "Lactation, 2nd 6 months"},
    {10717, "Personal information for %1"},
    {10718, "Your fitness and nutritional habits can have a great effect on how your body looks.  Use these fields to "
            "set realistic goals on how you want your body to measure in the future."},
    {10719, "Obtaining these favorable measurements will probably require both exercise and a change in diet.  Your "
            "measurement changes can be graphed, for progress reports and fine tuning of your fitness and "
            "nutritional habits."},
    {10750, "You must select a valid date range before you can graph data."},
    {10751, "You must define a diet plan in your goals to use this feature."},
    {10752, "* Weight change is estimated based on 3500 kcal per lb. or 0.45 kg"},
    {10753, "Fennick Nutritional Analysis for %1\nPeriod of %2 to %3\n"},
    {10754, "* Weight loss is estimated based on 3500 kcal per lb. or 0.45kg"},
    {10755, "Page %1 of %2"},
    {10756, "No meals are recorded between these dates, so there is nothing to report."},
    {10757, "The meals between these dates give no energy, so a report is not possible."},
    {10758, "Nutrient"},
    {10759, "Avg"},
    {10760, "Daily Goal"},
    {10761, "Net"},
    {10762, "Date"},
    {10763, "Plan"},
    {10764, "Trend"},
    {10765, "At the pace of the last 28 days, the weight trend reaches %1 on %2."},
    {10766, "The weight trend is moving away from %1."},
    {10767, "Too few weights in the last 28 days to tell when the trend reaches %1."},
    {10768, "The weight trend has reached %1."},
    {10769, "At the pace of the last 28 days, the weight trend would not reach %1 before 2038."},
    {10770, "No weight is recorded between the plan's dates yet."},
    {10771, "%1 lbs"},
    {10772, "%1 kg"},
    {10773, "The page is too small to hold a row of the report. Choose a larger paper size or smaller margins."},
    {10774, "Printing could not start."},
    {10775, "No printer is set up. Save as a PDF file instead?"},
    {10776, "%1 could not be written: %2"},
    {10777, "There is nothing to print."},
    {10778, "%1: %2 to %3"},
    {10800, "Nothing was added: the number in the Amount box is too large. One entry of a meal can weigh at most "
            "100 kg."},
    {10801, "Nothing was copied: with that meal's entries added, an entry of this meal would weigh more than 100 kg."},
    {10802, "The value in the row \"%1\" is too large. A custom food weighs at most 100 kg and holds no more of a "
            "nutrient than 100 kg of food can."},
    {10803, "This meal cannot be saved as a custom food: its %1 is too large. A custom food weighs at most 100 kg and "
            "holds no more of a nutrient than 100 kg of food can."},
    {10804, "Added to %1: %2"},
    {10805, "Are you sure you want to delete the custom food \"%1\"? None of your meals holds it."},
    {10806, "Are you sure you want to delete the custom food \"%1\"? %2 of it on %3 of your journal will be "
            "deleted with it, and a meal left without entries goes too."},
    {10807, "The one entry"},
    {10808, "The %1 entries"},
    {10809, "1 date"},
    {10810, "%1 dates"},
    {10811, "The entries other users recorded of it will be deleted too."},
    {10812, "Fennick keeps a backup of your files as they were on each day, in the folder \"backups\" of its data "
            "folder."},
    {10813, "The custom food \"%1\" was deleted."},
    {10814, "This food has no amino-acid data, so how complete its protein is cannot be told."},
    {10900, "Please type a name for the variable."},
    {10901, "No body mass index: the height and weight typed give none a person could have."},
    {11000, "%1 was changed by another program (a sync tool, or Fennick on another computer?) while Fennick had it "
            "open. It is left as that program wrote it, and what Fennick holds is saved as %2 instead, now and at "
            "every later save. To work with the changed file, close Fennick and start it again; to keep Fennick's "
            "version, close Fennick and put %2 in its place."},
    {11001, "Did not save %1: the file is read-only, and Fennick keeps it as it is. Make it writable to save into it "
            "again."},
    {11002, "Did not save %1: %2. Saving has stopped, so that another copy of Fennick does not have its work undone; "
            "close Fennick and start it again."},
    {11003, "Fennick cannot lock the data folder %1 (%2), so nothing keeps a second copy of Fennick from saving over "
            "this one's work. Open the folder read-only (nothing is saved), or quit?"},
    {11004, "Open Read-Only"},
    {11005, "Quit"},
    {11006, "Fennick opened the data folder read-only, so nothing was saved."},
    {11007, "what Fennick held for %1 is kept as %2"},
    {11008, "Fennick could not save your data:\n\n%1\n\nIf you quit without saving, everything since the last save "
            "is lost."},
    {11009, "%1 is not a file (a folder, a link or a device has its name); remove it"},
    {11010, "%1 is a link or not a folder; backups are kept only in a folder of the data folder itself"},
    {11011, "%1 is in Fennick's data folder or its backups, where an export never writes. Choose another name or "
            "folder."},
    {11012, "%1 is not a file that an export may replace (a link, a folder or a special file)"},
    {11013, "could not write the export to standard output: %1"},
    {11014, "could not save %1, and no emergency copy could be written either: %2"},
    {11015, "%1. It could not be moved aside (%2), so it is left as it is and nothing is saved over it while Fennick "
            "runs; %3"},
    {11016, "This name is too long for the names of the copies Fennick keeps of the user's file (its backups, and the "
            "copies kept before a repair or a restore). Choose a shorter name."},
    {11018, "(read-only)"},
    {11050, "A workout of %1 recorded until %2 was not finished: restore it?"},
    {11051, "Fennick cannot keep a copy of the workout in progress (%1). If Fennick ends before you press OK, the "
            "sets recorded since are lost."},
    {11052, "An unfinished workout could not be restored: %1. Its draft was moved to %2."},
    {11053, "An unfinished workout could not be restored: %1. Its draft could not be moved aside either (%2), so it "
            "is left as it is."},
    {11054, "the workout of %1 recorded until %2 belongs to a routine that no longer exists"},
    {11060, "Charts, printing and the check for updates are not available: the program file %1 could not be loaded "
            "(%2). Installing Fennick again restores it."},
    {11200, "Merged the changes made elsewhere to 1 day"},
    {11201, "Merged the changes made elsewhere to %1 days"},
    {11202, "%1 at %2"},
    {11203, "%1 in %2"},
    {11204, "Journal: %1"},
    {11205, "User variable %1"},
    {11206, "Mood"},
    {11207, "The whole day"},
    {11208, "Profile, goals and settings"},
    {11209, "Custom food %1"},
    {11210, "Exercise field %1"},
    {11211, "Exercise %1"},
    {11212, "Routine %1"},
    {11213, "Food %1"},
    {11214, "User %1 added"},
    {11215, "(deleted)"},
    {11216, "(changed)"},
    {11217, "both"},
    {11218, "this side's"},
    {11219, "the changed one"},
    {11220, "both, the other side's as %1"},
    {11221, "made here"},
    {11222, "made there too"},
    {11223, "--- Also written in %1, %2 ---"},
    {11224, "%1 taken from the other side"},
    {11225, "%1: id %2 became %3, as both sides made one with that id"},
    {11226, "%1 deleted, as one side deleted it"},
    {11227, "%1 sets, %2 calories"},
    {11228, "%1 was changed elsewhere too (a sync tool, or Fennick on another computer?), and Fennick merged that "
            "version with its own. Both had changed these differently:\n\n%2\n\nFennick's own version is kept as %3 "
            "and the other version as %4, so nothing is lost if the merge is wrong."},
    {11229, "%1%2: here %3, there %4; kept %5"},
    {11230, "Merged the changes made elsewhere"},
    {11231, "%1 was changed elsewhere, and both versions made definitions with the same ids, which only a merge of the "
            "whole folder can renumber: close Fennick and run fennick-tool merge --shared or --folder."},
    {11232, "the version on disk"},
    {11233, "(still in use)"},
    {11234, "the definition, as records still use it"},
    {11250, "Imported %1 into \"%2\": %3 new, %4 merged with the days already there, %5 already there as they were."},
    {11251, "%1 was not imported, and nothing was changed: %2"},
    {11252, "%1 values were recorded differently in the file; the journal's values were kept: %2"},
    {11253, "Fennick is open read-only on this data folder: nothing can be imported into it."},
    {11300, "Tick at least one field for \"%1\" to record, or clear its name to make no exercise."},
    {11301, "Discard this workout of %1 and everything typed in it?"},
    {11302, "Discard the changes to the workout of %1 on %2 at %3?"},
    {11303, "Ask Again Later"},
    {11304, "The changes to the workout of %1 on %2, recorded until %3, were not finished: restore them?"},
    {11305, "\"%1\" is no time for %2. Type hours, minutes and seconds (1:30:00), hours and minutes (1:30) or "
            "minutes alone (90); minutes and seconds go up to 59, hours up to 99."},
    {11306, "\"%1\" is no number for %2. Type a number such as 12 or 12.5, or leave the value empty."},
    {11307, "This value cannot be negative: type 0 or more."},
    {11308, "A workout or a routine uses at most %1 calories: type fewer."},
    {11309, "This activity would use more calories than a workout can hold: type fewer hours or minutes."},
    {11340, "Please enter a number of 0 or more."},
    {11341, "Please enter a number no larger than 10,000,000."},
    {11342, "Please enter an age above 0 and up to 120 years for the estimate."},
    {11343, "Please enter a weight above 0 and up to 1,500 lbs for the estimate."},
    {11344, "Please enter a weight above 0 and up to 680 kg for the estimate."},
    {11345, "Please enter a height above 0 for the estimate."},
    {11346, "These figures give no sensible energy goal. Please check the age, weight and height, and the daily "
            "change of the weight plan."},
    {11347, "The goals cannot be shown while the food database (foods.db) could not be read. They are kept as "
            "they are; the personal information can still be changed."},
    {11348, "The start and end weights ask for a daily change too large to work out. Please check the weights."},
    {11349, "Food values: USDA National Nutrient Database for Standard Reference, Release 24. Goal estimates: the "
            "Dietary Reference Intakes of the National Academies, with the calcium and vitamin D values of 2011 "
            "and the sodium and potassium values of 2019."},
    {11370, "The diet plan's dates are not valid: it ends on %2, which is not after its start on %1. Open Goals, "
            "choose \"I wish to change my weight\" and Set Program... to define the plan again."},
    {11371, "At the pace of the last 28 days, the weight trend would have reached %1 before today. A new weight "
            "tells where it stands now."},
    {11372, "lbs"},
    {11373, "kg"},
    {11374, "in."},
    {11375, "cm"},
    {11376, "Blood pressure"},
    {11377, "The chart holds at most %1 curves, each in a colour of its own. Press Clear to chart others."},
    {11378, "The chart holds at most %1 scales, and this curve needs one more: its unit is not among those "
            "shown. Press Clear, or add a curve in a unit already shown."},
    {11379, "The \"To:\" date is before the \"From:\" date. Choose a \"To:\" date on or after it to see the "
            "report."},
    {11400, "%1 refers to definitions that qbd.db does not hold (deleted, or qbd.db was replaced by another copy), "
            "so Fennick leaves out %2 when it shows and saves this user. The file as it was is kept as %3."},
    {11401, "%1 refers to definitions that qbd.db does not hold, so Fennick leaves out %2; a copy of the file as it "
            "was could not be kept (%3), so nothing is saved over it while Fennick runs."},
    {11402, "%1 refers to definitions that qbd.db does not hold, so Fennick does not show %2; the file itself is "
            "left as it is."},
    {11405, "1 exercise set"},
    {11406, "%1 exercise sets"},
    {11407, "1 field value"},
    {11408, "%1 field values"},
    {11409, "1 variable value"},
    {11410, "%1 variable values"},
    {11411, "1 food entry"},
    {11412, "%1 food entries"},
    {11413, " and "},
    {11414, "%1 and %2 give the same ids to different definitions: %3. Where a journal was recorded with one of "
            "them, its records read as the other's definitions; keep the copy they were recorded with."},
    {11415, "%1 %2 is \"%3\" in one and \"%4\" in the other"},
    {11416, "routine"},
    {11417, "exercise"},
    {11418, "exercise field"},
    {11419, "user variable"},
    {11420, "custom food"},
    {11421, "%1 holds records that refer to definitions only in Fennick's own version of qbd.db, which went to a "
            "conflict copy, so Fennick's version of %1 goes to %2 as well, and %1 is left as it is."},
    {11422, "Fennick cannot make another %1: every id for one is in use. Nothing was made."},
    {11423, "Did not save %1: the file belongs to another account, and Fennick saves nothing into another account's "
            "file. Save as the file's owner, or give the file to this account."},
    {11424, "%1 of exercises that no longer exist could not be kept with the workout."},
    {11425, "it was built for another version of Fennick (its interface is %1, this program needs %2)"},
    {11426, "it is not a regular file"},
    {11427, "it does not say which interface it has"},
    {11428, "%1 holds definitions that refer to what it does not hold, so Fennick leaves out %2. The file as it was "
            "is kept as %3."},
    {11429, "%1 holds definitions that refer to what it does not hold, so Fennick leaves out %2; a copy of the file "
            "as it was could not be kept (%3), so nothing is saved over it while Fennick runs."},
    {11430, "%1 holds definitions that refer to what it does not hold, so Fennick does not show %2; the file itself "
            "is left as it is."},
    {11431, "1 exercise without fields"},
    {11432, "%1 exercises without fields"},
    {11433, "1 custom food with the id of another"},
    {11434, "%1 custom foods with the ids of others"},
    {11435, "1 missing field listed in an exercise"},
    {11436, "%1 missing fields listed in exercises"},
    {11437, "1 missing exercise listed in a routine"},
    {11438, "%1 missing exercises listed in routines"},
    {11440, "the data folder is open read-only, so nothing in it is created, removed or renamed"},
    {11441, "%1 was not deleted: %2."},
    {11442, "A change to a workout of %1, made until %2, was not finished, and the workout it changed is no longer "
            "there: restore it as a new workout?"},
    {11443, "The workout recorded last is not saved yet: its draft keeps it until a save works. Free some space, "
            "or make the data folder writable, and try again."},
    {11444, "Nothing was saved into the data folder. So that nothing is lost, Fennick kept copies:\n\n%1"},
    {11445, "A workout holds at most %1 sets. Record the next ones as another workout."},
    {11446, "No user can be added now: %1."},
    {11480, "%1 is a FIFO or a device, which Fennick does not write to from its window. Choose a file."},
};

// Texts are found by a binary search, which an id out of order would defeat.
constexpr bool SortedById()
{
    // Starts at 1 because each entry is compared with the one before it; starting at 0 would index
    // before the array. Checking neighbours is enough, as a strict rise between each pair means a
    // strict rise over the whole table. The >= also rejects equal ids: with a second 502 after the
    // first, 502 >= 502 ends the check with false. Two entries may still share a text, as 10256
    // and 10758 do.
    for (size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    // Reached only when no neighbouring pair failed. A table of one entry has no pair to compare
    // and therefore counts as sorted.
    return true;
}
// Evaluated by the compiler, so a misplaced or doubled id stops the build and costs nothing at run
// time. Swapping 11200 and 11201, for example, makes the pair (11201, 11200), the function yields
// false and the message below is printed. The check covers order and uniqueness alone: it does not
// notice a missing id, nor a text whose placeholders don't match what its callers pass.
static_assert(SortedById(), "the string table is sorted by id, each id once");
}  // namespace

// Fills the numbered placeholders of a text in one pass from left to right. The number, not the
// position, picks the argument, so a text may name them in whatever order its sentence needs:
// 10102 mentions %2 before %1. The arguments are views that are read during the call and copied
// into the result, so temporaries built in the caller's argument list are fine. The caller owns
// the returned string, unlike the reference which the other overload gives.
std::string StringResource(int id, std::initializer_list<std::string_view> args)
{
    // With a single argument this picks the overload below, so it is no recursion. The reference
    // points into the table kept there, which spares a copy of the text. For an unknown id the
    // text is empty, the loop does not run, and the result is empty whatever arguments were
    // passed.
    const std::string& text = StringResource(id);
    std::string out;
    // A first guess at the length that saves most of the regrowing; correctness does not depend on
    // it. Each replaced placeholder takes two characters out of the text and puts the argument's
    // length in, so the result can end up shorter or longer, and the string grows by itself when
    // needed.
    out.reserve(text.size());
    // The index walks the template, never the output, so inserted arguments are not scanned again.
    // A file name that happens to contain "%2" is therefore shown as it is and does not pull in
    // the second argument.
    for (size_t i = 0; i < text.size(); ++i) {
        // Turns the character after the current one into a zero-based argument index: '1' gives 0,
        // '2' gives 1. Characters below '1' give a negative difference, which becomes a huge value
        // as size_t and fails the range test that follows; "%0", "%%", "%." and "% " are left
        // alone that way. On the last character there is nothing to look at, so args.size() is
        // used, an index that is out of range by definition; a percent sign ending a text is thus
        // kept and nothing is read past the end.
        const size_t n = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : args.size();
        // The index is worked out for each character, so the percent sign has to be tested here as
        // well; without that the "x" in "x1" would be taken for a placeholder. The second test
        // leaves a placeholder without an argument standing as written: "%3" with two arguments
        // stays "%3". The limit of 9 keeps to the digits 1 to 9, because ':' follows '9' and would
        // give index 9 if ten or more arguments were passed. Only one digit is read, so "%10"
        // means the first argument followed by a 0.
        if (text[i] == '%' && n < args.size() && n < 9) {
            // An initializer_list has no subscript operator, but its begin() is a pointer to
            // consecutive elements and can be indexed; the test above has already shown that n is
            // in range. Nothing is used up, so a placeholder may occur several times, as %2 does
            // in 11000. An empty argument makes its placeholder vanish: in 11229, which starts
            // with "%1%2:", an empty first argument lets the line begin directly with the second.
            out += args.begin()[n];
            // Steps over the digit, and the loop's own increment then moves on to the character
            // behind it. Without this the digit would be printed after the argument. Traced with
            // "%1 lbs" and the argument "150": at i = 0 the output becomes "150", i goes to 1 here
            // and to 2 in the loop header, and " lbs" is copied, giving "150 lbs" and not "1501
            // lbs".
            ++i;
        } else {
            // Everything that is not a filled placeholder is copied byte by byte, including a
            // percent sign that failed the test; the character after it then gets its own turn.
            // There is no escape for a percent sign: in "%%1" the first sign is copied and the
            // second, followed by a 1, is replaced. Multi-byte UTF-8 characters would come through
            // whole, as none of their bytes equals '%'.
            out += text[i];
        }
    }
    // Arguments that no placeholder named are dropped without a sign, just as placeholders without
    // an argument stay visible. A change in the number of values in a text therefore has to be
    // made at its callers too, since neither the compiler nor this function compares the two.
    return out;
}

// Looks a text up by halving the sorted table, about nine or ten comparisons for several hundred
// entries. The reference stays good as long as the static table does, that is until the program's
// statics are destroyed, because the vector is const and never grows or moves its strings after it
// is built. A caller that wants to alter the text must take a copy.
const std::string& StringResource(int id)
{
    // Built once; callers keep references to the texts.
    static const std::vector<std::pair<int, std::string>> table = [] {
        // Filled inside a lambda that is called on the spot, so that the finished vector can be
        // const. As a function-local static it is built at the first lookup, which also makes it
        // usable from the constructors of other static objects, whatever order those run in. The
        // language lets one thread build it while others that arrive meanwhile wait.
        std::vector<std::pair<int, std::string>> t;
        // Copies the entries in array order, so the vector inherits the order that the
        // static_assert has proved and needs no sort of its own. Filling it from a second source,
        // or in another order, would lose that guarantee, as nothing checks the vector itself.
        for (const Entry& e : kStrings)
            t.emplace_back(e.id, e.text);
        // The vector is handed over without copying the strings again. Should memory run out while
        // it is being filled, the exception leaves the static uninitialised, and the next lookup
        // starts building it afresh.
        return t;
    }();
    // Has to be an object that outlives the call, since a reference is returned; an empty string
    // made in the return statement would be gone before the caller could read it. All unknown ids
    // share this one object, and being const it cannot be filled by one caller and then seen by
    // another.
    static const std::string none;
    // Finds the first entry whose id is not less than the one asked for, which is not necessarily
    // a match. The comparison takes the table entry first and the bare id second, the order in
    // which lower_bound passes them, so no dummy entry has to be built for the search.
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const std::pair<int, std::string>& e, int key) { return e.first < key; });
    // The test against end() must come first, as an id above the last entry, such as 12000, leaves
    // nothing to dereference. The second test catches the gaps: asking for 110 lands on 300, which
    // differs, so the empty text is returned instead of a wrong one. Both branches are const
    // std::string objects, so the conditional yields one of them directly; a branch of another
    // type, such as a literal "", would create a temporary and leave the caller with a dangling
    // reference.
    return it != table.end() && it->first == id ? it->second : none;
}
