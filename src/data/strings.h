// SPDX-License-Identifier: GPL-3.0-or-later
// The program's string table: every message, label and name a number refers to.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The text of a string resource, UTF-8; empty text for an unknown id.
const std::string& StringResource(int id);
// The text with %1 to %9 replaced by the arguments in order.
std::string StringResource(int id, std::initializer_list<std::string_view> args);

namespace str {
constexpr int kTipsFileMissing = 108;
constexpr int kTipsFileTrouble = 109;
constexpr int kProductName = 300;
constexpr int kFirstMealKind = 500;         // 500 to 509
constexpr int kFirstDerivedNutrient = 600;  // 600 to 605 name nutrients 100 to 105
constexpr int kSourceUsda = 650;
constexpr int kSourceUser = 653;
constexpr int kEasyDiet = 700;               // 700 to 702: easy, challenging, crash diet
constexpr int kEasyDietMetric = 703;         // 703 to 705
constexpr int kFirstMuscleGroupText = 900;   // 900 to 921, the Muscle Chart's texts
constexpr int kFirstJournalCategory = 1000;  // 1000 to 1003
constexpr int kFirstFieldType = 1010;        // 1010 to 1012
constexpr int kFirstIntensity = 1100;        // 1100 to 1105
constexpr int kFirstHealthVariable = 2000;   // 2000 to 2024
constexpr int kConfirmRemoveVariableValue = 9000;
constexpr int kConfirmDeleteField = 9001;
constexpr int kConfirmDeleteExercise = 9002;
constexpr int kConfirmDeleteRoutine = 9003;
constexpr int kConfirmDeleteUser = 9004;
constexpr int kConfirmDeleteFoodItem = 9005;
constexpr int kConfirmDeleteJournalEntry = 9006;
constexpr int kConfirmDeleteCustomFood = 9007;
constexpr int kConfirmDeleteMeal = 9010;
constexpr int kConfirmDeleteHealthEntry = 9015;
constexpr int kUserNameTaken = 10001;
constexpr int kNotEnoughGraphData = 10002;
constexpr int kNoGoalsForReport = 10003;
constexpr int kEndBeforeStart = 10004;
constexpr int kUpdateProcessFailed = 10006;
constexpr int kLatestVersion = 10007;
constexpr int kInitialSetupText = 10011;
constexpr int kUserNameNotAFileName = 10012;
constexpr int kTooManyUsers = 10013;
constexpr int kUpdateCheckTimedOut = 10014;
// The shell's own messages.
constexpr int kUserNameEmpty = 10100;
constexpr int kUserNameReserved = 10101;
constexpr int kUserNameSharesFile = 10102;      // %1 the listed user, %2 the file
constexpr int kUserNotDeleted = 10103;          // %1 the user kept, %2 the active user
constexpr int kExportedJson = 10104;            // %1 "n days", %2 the user, %3 the file
constexpr int kExportedCsv = 10105;             // %1 "n days", %2 the user, %3 the folder
constexpr int kExportRefused = 10106;           // %1 the path
constexpr int kExportFailed = 10107;            // %1 the user, %2 the file error
constexpr int kNoBrowser = 10108;               // %1 the address
constexpr int kUpdateCheckFailed = 10109;       // %1 the network's reason
constexpr int kConfirmDeleteUserNamed = 10110;  // %1 the user
// The Diet page and its dialogs.
constexpr int kAmountNotANumber = 10200;
constexpr int kAmountNotPositive = 10201;
constexpr int kNoMatchesFound = 10202;
constexpr int kNoEarlierMeal = 10203;
// Deleting a variable definition: how many of the active user's dates lose
// values of it.
constexpr int kConfirmDeleteUnusedVariable = 10300;     // %1 the variable
constexpr int kConfirmDeleteVariableOfOneDate = 10301;  // %1 the variable
constexpr int kConfirmDeleteVariableOfDates = 10302;    // %1 the variable, %2 how many dates
constexpr int kOtherUsersValuesGoToo = 10303;
// The number fields' request for a number.
constexpr int kEnterANumber = 10400;
constexpr int kEnterAWholeNumber = 10401;
// The displays below the meal, Food Details and the Food Finder.
constexpr int kHighlightedFoodCaption = 10250;
constexpr int kMealCaption = 10251;
constexpr int kGoalCaption = 10252;
constexpr int kProteinSlice = 10253;
constexpr int kCarbohydrateSlice = 10254;
constexpr int kFatSlice = 10255;
constexpr int kNutrientHeading = 10256;
constexpr int kValueHeading = 10257;
constexpr int kProteinCompleteness = 10258;  // a printf format of the score in percent
constexpr int kProteinChartTitle = 10259;
constexpr int kFoodSeries = 10260;
constexpr int kIdealProteinSeries = 10261;
constexpr int kMilligramsAxis = 10262;
constexpr int kNameHeading = 10263;
constexpr int kFirstAminoAcidLabel = 10264;  // 10264 to 10272, in the order of the protein reference
// Diet goals, the Diet Planner and body goals.
constexpr int kPlanPrompt = 10700;
constexpr int kPlanTextImperial = 10701;  // a printf format: two weights, days, calories
constexpr int kPlanTextMetric = 10702;
constexpr int kHeightTooLargeImperial = 10703;
constexpr int kHeightTooLargeMetric = 10704;
constexpr int kFirstActivityLevel = 10705;   // 10705 to 10708
constexpr int kFirstGender = 10709;          // 10709 and 10710
constexpr int kFirstPregnancyState = 10711;  // 10711 to 10716
constexpr int kPersonalInfoFor = 10717;      // %1 the user
constexpr int kBodyGoalsIntro = 10718;
constexpr int kBodyGoalsOutro = 10719;
// Keeping the data: a second copy of the program, and a save that fails at exit.
constexpr int kAlreadyOpen = 10500;
constexpr int kSaveFailedAtExit = 10501;
constexpr int kTryAgain = 10502;
constexpr int kQuitWithoutSaving = 10503;
constexpr int kBackToFennick = 10504;
// Exercise definitions and Do Routine.
constexpr int kConfirmDeleteFieldNamed = 10600;     // %1 the field
constexpr int kFieldValuesGoToo = 10601;            // %1 sets, %2 workouts, %3 dates
constexpr int kOneExerciseGoesToo = 10602;          // %1 the exercise
constexpr int kExercisesGoToo = 10603;              // %1 the exercises
constexpr int kConfirmDeleteExerciseNamed = 10604;  // %1 the exercise
constexpr int kExerciseSetsGoToo = 10605;           // %1 sets, %2 workouts, %3 dates
constexpr int kConfirmDeleteRoutineNamed = 10606;   // %1 the routine
constexpr int kRoutineWorkoutsGoToo = 10607;        // %1 workouts, %2 dates
constexpr int kOtherUsersRecordsGoToo = 10608;
constexpr int kConfirmUntickField = 10609;   // %1 exercise, %2 field, %3 sets, %4 workouts, %5 dates
constexpr int kExerciseNeedsAField = 10610;  // %1 the exercise
constexpr int kNameInUse = 10611;            // %1 the name
constexpr int kSetEntry = 10612;             // %1 the exercise, %2 the set number
constexpr int kSetCaption = 10613;           // %1 the exercise, %2 the set number
constexpr int kUnknownExercise = 10614;
constexpr int kUnknownRoutine = 10615;
constexpr int kOneSet = 10620;
constexpr int kSets = 10621;  // %1 how many
constexpr int kOneWorkout = 10622;
constexpr int kWorkouts = 10623;  // %1 how many
// The history list, the Fitness page and the column chooser.
constexpr int kConfirmDeleteWorkout = 10650;        // %1 routine, %2 date, %3 time, %4 how many sets
constexpr int kConfirmDeleteWorkoutOneSet = 10651;  // %1 routine, %2 date, %3 time
constexpr int kConfirmDeleteEmptyWorkout = 10652;   // %1 routine, %2 date, %3 time
constexpr int kNoColumn = 10655;
constexpr int kDateHeading = 10656;
constexpr int kWorkoutDayRow = 10657;  // %1 date, %2 calories
constexpr int kWorkoutRow = 10658;     // %1 routine, %2 time of day
constexpr int kSetRow = 10659;         // %1 exercise, %2 set number
constexpr int kSetStatus = 10660;      // %1 the workout's row, %2 exercise, %3 set number
// The Graphs page, its chart and the goal report.
constexpr int kGraphRangeInvalid = 10750;
constexpr int kNoDietPlan = 10751;
constexpr int kGraphFootnote = 10752;
constexpr int kReportTitle = 10753;  // %1 the user, %2 and %3 the long dates
constexpr int kReportFootnote = 10754;
constexpr int kPageOfPages = 10755;  // %1 the page, %2 the page count
constexpr int kReportNoMeals = 10756;
constexpr int kReportNoEnergy = 10757;
constexpr int kReportNutrientColumn = 10758;
constexpr int kReportAverageColumn = 10759;
constexpr int kReportGoalColumn = 10760;
constexpr int kReportNetColumn = 10761;
constexpr int kDateAxis = 10762;
constexpr int kPlanCurve = 10763;
constexpr int kTrendCurve = 10764;
constexpr int kTrendReaches = 10765;     // %1 the end weight, %2 the long date
constexpr int kTrendMovingAway = 10766;  // %1 the end weight
constexpr int kTrendTooFew = 10767;      // %1 the end weight
constexpr int kTrendReached = 10768;     // %1 the end weight
constexpr int kTrendTooSlow = 10769;     // %1 the end weight
constexpr int kNoWeightInPlan = 10770;
constexpr int kWeightPounds = 10771;     // %1 the number
constexpr int kWeightKilograms = 10772;  // %1 the number
constexpr int kPageTooSmall = 10773;
constexpr int kPrintFailed = 10774;
constexpr int kNoPrinterSavePdf = 10775;
constexpr int kFileNotWritten = 10776;  // %1 the file, %2 the reason
constexpr int kNothingToPrint = 10777;
constexpr int kChartHeading = 10778;  // %1 the user, %2 and %3 the long dates
// The Diet page as a person meets it: values too large, deleting a custom
// food, food without amino-acid data.
constexpr int kAmountTooLarge = 10800;
constexpr int kCopyTooLarge = 10801;
constexpr int kCustomFoodValueTooLarge = 10802;         // %1 the row's label
constexpr int kSavedMealTooLarge = 10803;               // %1 the value's name
constexpr int kAddedToMeal = 10804;                     // %1 the meal's name, %2 its row
constexpr int kConfirmDeleteUnusedCustomFood = 10805;   // %1 the food
constexpr int kConfirmDeleteCustomFoodEntries = 10806;  // %1 the food, %2 "n entries", %3 "n dates"
constexpr int kOneEntry = 10807;
constexpr int kEntries = 10808;  // %1 how many
constexpr int kOneDate = 10809;
constexpr int kDates = 10810;  // %1 how many
constexpr int kOtherUsersEntriesGoToo = 10811;
constexpr int kDailyBackupsKept = 10812;
constexpr int kCustomFoodDeleted = 10813;  // %1 the food
constexpr int kNoAminoAcidData = 10814;
// The Health page and the user variables.
constexpr int kVariableNeedsName = 10900;
constexpr int kNoBodyMassIndex = 10901;
// Files changed, locked or refused behind the program's back.
constexpr int kFileChangedElsewhere = 11000;  // %1 the file, %2 where Fennick's version goes
constexpr int kFileReadOnly = 11001;          // %1 the file
constexpr int kFolderLockLost = 11002;        // %1 the file not saved, %2 why
constexpr int kFolderNotLockable = 11003;     // %1 the folder, %2 why
constexpr int kOpenReadOnly = 11004;
constexpr int kQuit = 11005;
constexpr int kOpenedReadOnly = 11006;
constexpr int kEmergencyCopy = 11007;          // %1 the file, %2 the copy
constexpr int kSaveFailedNoSpaceHint = 11008;  // %1 the problems
constexpr int kBackupNameTaken = 11009;        // %1 the backup's path
constexpr int kBackupFolderIsLink = 11010;     // %1 the folder
constexpr int kExportIntoDataFolder = 11011;   // %1 the path
constexpr int kExportNotAFile = 11012;         // %1 the path
constexpr int kExportStreamFailed = 11013;     // %1 the error
constexpr int kEmergencyCopyFailed = 11014;    // %1 the file, %2 the error
constexpr int kNotMovedAside = 11015;          // %1 the problem, %2 why, %3 the consequence
constexpr int kUserNameTooLong = 11016;
constexpr int kReadOnlyTitle = 11018;
// The draft of a workout being recorded.
constexpr int kRestoreWorkoutDraft = 11050;      // %1 the routine, %2 the date and time written
constexpr int kWorkoutDraftNotKept = 11051;      // %1 why
constexpr int kWorkoutDraftMovedAside = 11052;   // %1 the problem, %2 where it went
constexpr int kWorkoutDraftNotMoved = 11053;     // %1 the problem, %2 why it stays
constexpr int kWorkoutDraftRoutineGone = 11054;  // %1 the routine, %2 the date and time written
// The module of charts, printing and the update check.
constexpr int kQtPartsMissing = 11060;  // %1 the file, %2 why
// Diet goals and the planner.
constexpr int kNumberNegative = 11340;
constexpr int kNumberTooLarge = 11341;
constexpr int kEstimateAge = 11342;
constexpr int kEstimateWeight = 11343;
constexpr int kEstimateWeightMetric = 11344;
constexpr int kEstimateHeight = 11345;
constexpr int kEstimateNoEnergy = 11346;
constexpr int kGoalsNeedFoods = 11347;
constexpr int kPlanChangeTooLarge = 11348;
// The About box: the editions of the shipped data.
constexpr int kDataEditions = 11349;
// Records that refer to definitions that are gone, and copies of qbd.db at odds.
constexpr int kRecordsLeftOutAtLoad = 11400;    // %1 the file, %2 the counts, %3 the copy
constexpr int kRecordsLeftOutNotKept = 11401;   // %1 the file, %2 the counts, %3 why
constexpr int kRecordsLeftOutReadOnly = 11402;  // %1 the file, %2 the counts
constexpr int kOneExerciseSet = 11405;
constexpr int kExerciseSets = 11406;  // %1 how many
constexpr int kOneFieldValue = 11407;
constexpr int kFieldValues = 11408;  // %1 how many
constexpr int kOneVariableValue = 11409;
constexpr int kVariableValues = 11410;  // %1 how many
constexpr int kOneFoodEntry = 11411;
constexpr int kFoodEntries = 11412;  // %1 how many
constexpr int kListAnd = 11413;
constexpr int kIdCollisions = 11414;  // %1 and %2 the files, %3 the collisions
constexpr int kIdCollision = 11415;   // %1 the kind, %2 the id, %3 and %4 the names
constexpr int kKindRoutine = 11416;
constexpr int kKindExercise = 11417;
constexpr int kKindField = 11418;
constexpr int kKindVariable = 11419;
constexpr int kKindCustomFood = 11420;
constexpr int kUserFileFollowsSharedCopy = 11421;  // %1 the file, %2 where Fennick's version goes
constexpr int kNoIdLeft = 11422;                   // %1 the kind
constexpr int kFileOfAnotherAccount = 11423;       // %1 the file
constexpr int kSetsOfGoneExercises = 11424;        // %1 the sets ("2 exercise sets")
constexpr int kQtPartsOtherInterface = 11425;      // %1 the module's interface, %2 the one needed
constexpr int kQtPartsNotRegularFile = 11426;
constexpr int kQtPartsNoInterface = 11427;
constexpr int kDefinitionsLeftOutAtLoad = 11428;    // %1 the file, %2 the counts, %3 the copy
constexpr int kDefinitionsLeftOutNotKept = 11429;   // %1 the file, %2 the counts, %3 why
constexpr int kDefinitionsLeftOutReadOnly = 11430;  // %1 the file, %2 the counts
constexpr int kOneFieldlessExercise = 11431;
constexpr int kFieldlessExercises = 11432;  // %1 how many
constexpr int kOneDuplicateCustomFood = 11433;
constexpr int kDuplicateCustomFoods = 11434;  // %1 how many
constexpr int kOneMissingFieldListed = 11435;
constexpr int kMissingFieldsListed = 11436;  // %1 how many
constexpr int kOneMissingExerciseListed = 11437;
constexpr int kMissingExercisesListed = 11438;  // %1 how many
// What the data folder's state keeps from happening.
constexpr int kFolderKeptAsItIs = 11440;
constexpr int kUserNotDeletedFolderKept = 11441;  // %1 the user, %2 why
// Workouts in progress and what keeps them.
constexpr int kRestoreEditAsNewWorkout = 11442;  // %1 the routine, %2 the date and time written
constexpr int kWorkoutAwaitsSave = 11443;
constexpr int kQuitWithoutSavingCopies = 11444;  // %1 where each file's copy went
constexpr int kTooManySets = 11445;              // %1 the bound
constexpr int kUserNotAddedFolderKept = 11446;   // %1 why
// The Graphs page: the plan's dates, the chart's bounds, the report's range.
constexpr int kPlanDatesInvalid = 11370;  // %1 and %2 the plan's long dates
constexpr int kTrendOverdue = 11371;      // %1 the end weight
constexpr int kPoundsAxis = 11372;
constexpr int kKilogramsAxis = 11373;
constexpr int kInchesAxis = 11374;
constexpr int kCentimetresAxis = 11375;
constexpr int kBloodPressureAxis = 11376;
constexpr int kTooManyCurves = 11377;  // %1 how many
constexpr int kTooManyAxes = 11378;    // %1 how many
constexpr int kReportRangeReversed = 11379;
// Importing an export.
constexpr int kImported = 11250;       // %1 "n days", %2 the user, %3 new, %4 merged, %5 already there
constexpr int kImportRefused = 11251;  // %1 the file, %2 the place and the problem
constexpr int kImportKept = 11252;     // %1 how many, %2 the list
constexpr int kImportReadOnly = 11253;
// Files written for the person.
constexpr int kOutputSpecialFile = 11480;  // %1 the path
// Merging what another computer changed in a synced data folder.
constexpr int kMergedDay = 11200;
constexpr int kMergedDays = 11201;     // %1 how many
constexpr int kMergeAt = 11202;        // %1 a meal kind or a routine, %2 the time
constexpr int kMergeIn = 11203;        // %1 a food, %2 the meal
constexpr int kMergeJournal = 11204;   // %1 the category
constexpr int kMergeVariable = 11205;  // %1 the variable
constexpr int kMergeMood = 11206;
constexpr int kMergeDay = 11207;
constexpr int kMergeProfile = 11208;
constexpr int kMergeCustomFood = 11209;  // %1 the food
constexpr int kMergeField = 11210;       // %1 the field
constexpr int kMergeExercise = 11211;    // %1 the exercise
constexpr int kMergeRoutine = 11212;     // %1 the routine
constexpr int kMergeFood = 11213;        // %1 its id
constexpr int kMergeUser = 11214;        // %1 the user
constexpr int kMergeDeleted = 11215;
constexpr int kMergeChanged = 11216;
constexpr int kMergeKeptBoth = 11217;
constexpr int kMergeKeptMine = 11218;
constexpr int kMergeKeptChanged = 11219;
constexpr int kMergeKeptRenamed = 11220;  // %1 its new name
constexpr int kMergeMadeHere = 11221;
constexpr int kMergeMadeThere = 11222;
constexpr int kMergeJournalLine = 11223;     // %1 the other copy, %2 when it was written
constexpr int kMergeTaken = 11224;           // %1 the record
constexpr int kMergeRenumbered = 11225;      // %1 the record, %2 and %3 the ids
constexpr int kMergeDeletedThere = 11226;    // %1 the record
constexpr int kMergeSets = 11227;            // %1 and %2 how many
constexpr int kMergedWithConflicts = 11228;  // %1 the file, %2 the list, %3 and %4 the copies
constexpr int kMergeConflictLine =
    11229;  // %1 the date and a comma or nothing, %2 the record, %3 and %4 the values, %5 what was kept
constexpr int kMergedElsewhere = 11230;
constexpr int kMergeNeedsTool = 11231;  // %1 the file
constexpr int kMergeOtherVersion = 11232;
constexpr int kMergeInUse = 11233;
constexpr int kMergeKeptInUse = 11234;
// Exercise definitions and workouts as a person meets them.
constexpr int kNewExerciseNeedsAField = 11300;  // %1 the exercise
constexpr int kDiscardNewWorkout = 11301;       // %1 the routine
constexpr int kDiscardWorkoutChanges = 11302;   // %1 the routine, %2 its date, %3 its time
constexpr int kAskAgainLater = 11303;
constexpr int kRestoreWorkoutEditDraft = 11304;  // %1 the routine, %2 the workout's date, %3 written
constexpr int kNotADuration = 11305;             // %1 what was typed, %2 the field
constexpr int kNotAFieldNumber = 11306;          // %1 what was typed, %2 the field
constexpr int kNegativeCount = 11307;
constexpr int kTooManyCalories = 11308;  // %1 the most
constexpr int kActivityTooLong = 11309;
}  // namespace str
