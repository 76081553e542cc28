// SPDX-License-Identifier: GPL-3.0-or-later
// The draft of a workout in progress: its file, what is written when, what
// the next start offers back, and a workout that survives its recorder being
// killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "data/archive.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/platform.h"
#include "exercisetestdata.h"
#include "health/doroutine.h"
#include "health/workoutdraft.h"
#include "testfiles.h"

using namespace exercisetest;
namespace fs = std::filesystem;

namespace {

// Follows a workout draft from the model that makes it to the offer at the next start.
// CDoRoutineModel::Draft takes a snapshot, a CWorkoutDraftKeeper writes it when it differs from
// what it last knew, PendingWorkoutDraft turns the file into an offer, and a model built from the
// offered draft files the workout on Ok. The fixture gives each test a new folder, so order
// matters within a test but not between tests. Two tests fork a child and kill it, so that the
// draft is left as a crash leaves it.
CWorkoutDraft SampleDraft()
{
    CWorkoutDraft d;
    d.workout = Workout(kUpper, May(4, 18, 5),
                        {Set(kBench, {{kReps, "12"}, {kWeight, "102.5"}}), Set(kSquat, {{kReps, "8"}})}, "héavy");
    d.workout.calories = 240;
    d.routineName = "Upper";
    // Position 0 names a workout already filed on that day, so the sample is a draft of an edit; a
    // new workout has position -1.
    d.place = {DayKey(May(3, 12)), 0};
    // The sample has two sets, so 1 is the last index that the decoder takes.
    d.currentSet = 1;
    d.written = May(4, 18, 40);
    return d;
}

// Gives each test a store in memory that points to a new folder. A test that loads a second store
// through Started() saves this one first, or there would be no files to load.
class WorkoutDraftTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = NewTestFolder("fennick-draft-");
        store_ = Store();
        store_.dataDir = dir_.string();
    }
    void TearDown() override
    {
        // The faults belong to the whole process, so one left set would reach the tests that run
        // after this one.
        PlatformFaults() = {};
        // With an error_code a removal that fails does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The draft's place beside Ann's file, used while the store names no machineStateDir. It is
    // spelt out here so that WorkoutDraftPath is checked against it and not against itself.
    fs::path DraftFile() const { return dir_ / ".Ann.workout-draft"; }
    // The store as the program loads the folder at its start.
    CDataStore Started() const
    {
        CDataStore started;
        started.dataDir = dir_.string();
        started.LoadAll();
        started.LoadUser(started.currentUser);
        return started;
    }

    // Ann records Upper on May 4: the first bench set typed, then the next set shown.
    CDoRoutineModel Recording(CWorkoutDraftKeeper& keeper)
    {
        CDoRoutineModel model(store_, kUpper, May(4, 18));
        // The untouched model's draft is the keeper's starting point, so it is taken before
        // SetValues. Taken later, it would hold the typed set already and Keep would see nothing
        // new.
        keeper = CWorkoutDraftKeeper(ActiveWorkoutDraftPath(store_), model.Draft(May(4, 18)));
        // The texts go to the current set in the order of its exercise's fields: 12 repetitions,
        // then a weight of 102.5.
        model.SetValues({"12", "102.5"});
        model.SelectSet(1);
        return model;
    }

    fs::path dir_;
    CDataStore store_;
};

}  // namespace

// A draft must come back equal from its bytes, and bytes that are not exactly one whole draft must
// throw rather than yield part of a workout.
TEST_F(WorkoutDraftTest, TheEncodingReadsBackAndRefusesAnythingElse)
{
    const CWorkoutDraft draft = SampleDraft();
    const std::string bytes = EncodeWorkoutDraft(draft);
    EXPECT_EQ(DecodeWorkoutDraft(bytes, "d"), draft);

    // Every cut, a byte more, another file's bytes and places out of range.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(DecodeWorkoutDraft(bytes.substr(0, n), "d"), CArchiveError) << "cut to " << n;
    // The encoder writes these values as they are, so the decoder has to refuse them: with two
    // sets, currentSet 2 is one past the end, and -2 lies below the -1 of a new workout.
    CWorkoutDraft badSet = draft, badPlace = draft;
    badSet.currentSet = 2;
    badPlace.place.position = -2;
    // The last text swaps the heading. "Fennick workout draft" has 21 characters and one length
    // byte before them, so substr(22) begins just after it, and "Other" with its length 5 takes
    // its place.
    for (const std::string& bad :
         {bytes + "x", std::string(bytes.size(), '\0'), std::string(bytes.size(), '\xff'), EncodeWorkoutDraft(badSet),
          EncodeWorkoutDraft(badPlace), std::string("\x05Other") + bytes.substr(22)})
        EXPECT_THROW(DecodeWorkoutDraft(bad, "d"), CArchiveError);
}

// An empty path is the answer where no draft can be kept: for a name that cannot be a file name,
// and for the active user of a read-only store.
TEST_F(WorkoutDraftTest, TheDraftLiesHiddenBesideTheUsersFileAndNotInAReadOnlyFolder)
{
    EXPECT_EQ(fs::path(WorkoutDraftPath(store_, "Ann")), DraftFile());
    EXPECT_EQ(WorkoutDraftPath(store_, "a/b"), "");
    EXPECT_EQ(fs::path(ActiveWorkoutDraftPath(store_)), DraftFile());
    store_.readOnly = true;
    EXPECT_EQ(ActiveWorkoutDraftPath(store_), "");
}

// Takes one keeper through three calls of Keep: unchanged, changed, and unchanged again but for
// the time. Only the second may write.
TEST_F(WorkoutDraftTest, TheKeeperWritesWhatChangedAndOkOrCancelRemovesIt)
{
    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model(store_, kUpper, May(4, 18));
    keeper = CWorkoutDraftKeeper(ActiveWorkoutDraftPath(store_), model.Draft(May(4, 18)));
    std::string error;
    // Opened and untouched: nothing to keep, at any time.
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 18, 30)), error));
    // The draft differs from the starting one only in its time, 18:30 against 18:00. The keeper
    // has to leave the time out of its comparison, or each look at a routine would make a file.
    EXPECT_FALSE(fs::exists(DraftFile()));

    model.SetValues({"12", "102.5"});
    model.SelectSet(1);
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    CWorkoutDraft read;
    std::string problem;
    ASSERT_EQ(ReadWorkoutDraft(DraftFile().string(), read, problem), DraftRead::Read) << problem;
    EXPECT_EQ(read, model.Draft(May(4, 18, 31)));
    // Position -1 says that the workout is not filed under any day yet.
    EXPECT_EQ(read.place.position, -1);
    EXPECT_EQ(read.currentSet, 1);
    // The file holds a person's records, so other accounts of the machine get no right to read it.
    EXPECT_EQ(fs::status(DraftFile()).permissions() & fs::perms::others_read, fs::perms::none);

    // Nothing new half a minute later: the file stays as it was.
    const std::string before = Slurp(DraftFile());
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 19)), error));
    // Equal bytes show that even the time inside, still 18:31, was not brought up to date.
    EXPECT_EQ(Slurp(DraftFile()), before);

    keeper.Discard();
    EXPECT_FALSE(fs::exists(DraftFile()));
    // An empty folder shows that the writing left no temporary file behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

// A symbolic link at the draft's path makes Keep fail instead of writing to the link's target,
// here Ann's journal. Discard has to leave the link in place as well.
TEST_F(WorkoutDraftTest, ALinkInTheDraftsPlaceIsNeverWrittenThrough)
{
    Spit(dir_ / "Ann.db", "Ann's journal");
    fs::create_symlink(dir_ / "Ann.db", DraftFile());
    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model = Recording(keeper);
    std::string error;
    EXPECT_FALSE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
    // Told once a session.
    model.SelectSet(2);
    // The draft has changed again and still cannot be written, yet Keep returns true: the result
    // says whether there is an error to tell, not whether a draft lies on disk.
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 18, 32)), error));
    keeper.Discard();
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), "Ann's journal");
    EXPECT_TRUE(fs::is_symlink(DraftFile()));
}

// An offer needs a draft of the active user and a store that may write.
TEST_F(WorkoutDraftTest, WhatTheNextStartOffers)
{
    EXPECT_FALSE(PendingWorkoutDraft(store_));

    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model = Recording(keeper);
    std::string error;
    ASSERT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    std::optional<CDraftOffer> offer = PendingWorkoutDraft(store_);
    ASSERT_TRUE(offer);
    // The time in the question is that of the last draft kept, 18:31, on a twelve-hour clock.
    EXPECT_EQ(offer->question, "A workout of Upper recorded until 5/4/2024 6:31 PM was not finished: restore it?");
    EXPECT_TRUE(store_.notices.empty());

    // Not to a copy that opened the folder read-only, nor for another user.
    store_.readOnly = true;
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    store_.readOnly = false;
    store_.userNames = {"Ann", "Bob"};
    // Index 1 is Bob. Ann's draft is still on disk, but the one looked for follows currentUser.
    store_.currentUser = 1;
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    store_.currentUser = 0;

    // "No" removes it.
    DeclineWorkoutDraft(store_, *offer);
    EXPECT_FALSE(fs::exists(DraftFile()));
    EXPECT_FALSE(PendingWorkoutDraft(store_));
}

// A draft that does not decode, or whose routine is gone, gives a notice instead of an offer. The
// file is renamed rather than deleted, and the notice says under which name it was kept.
TEST_F(WorkoutDraftTest, ADraftThatCannotBeRestoredIsMovedAsideAndTold)
{
    const std::string good = EncodeWorkoutDraft(SampleDraft());
    CWorkoutDraft gone = SampleDraft();
    // These bytes decode well and fail only afterwards, because the store has no routine 99. The
    // notice can still say Legs since the draft carries the routine's name itself.
    gone.workout.routine = 99;
    gone.routineName = "Legs";
    const struct {
        std::string bytes;
        const char* told;
    } cases[] = {
        {good.substr(0, good.size() / 2), "at byte"},
        {good + "trailing", "follow the last record"},
        {std::string(64, '\xff'), "An unfinished workout could not be restored"},
        {EncodeWorkoutDraft(gone), "the workout of Legs recorded until 5/4/2024 6:40 PM belongs to a routine"},
    };
    for (const auto& c : cases) {
        Spit(DraftFile(), c.bytes);
        EXPECT_FALSE(PendingWorkoutDraft(store_));
        ASSERT_EQ(store_.notices.size(), 1u);
        EXPECT_NE(store_.notices[0].find(c.told), std::string::npos) << store_.notices[0];
        EXPECT_NE(store_.notices[0].find(".Ann.workout-draft.unreadable-"), std::string::npos) << store_.notices[0];
        // Cleared so that the count of 1 holds for each case by itself and a second notice would
        // show below.
        store_.notices.clear();
        EXPECT_FALSE(fs::exists(DraftFile()));
        // Told once: the next start finds nothing.
        EXPECT_FALSE(PendingWorkoutDraft(store_));
        EXPECT_TRUE(store_.notices.empty());
    }
    // A folder in its place is moved aside the same way.
    fs::create_directory(DraftFile());
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    EXPECT_EQ(store_.notices.size(), 1u);
    EXPECT_FALSE(fs::exists(DraftFile()));
}

// Restores an edit first over its workout on May 3, then, with a place that no longer fits, as a
// further workout. Both use the same store, so the second meets what the first one filed.
TEST_F(WorkoutDraftTest, ADraftOfAnEditRestoresInItsPlaceOrAsANewWorkout)
{
    // Ann changes May 3's workout: the draft names its place.
    CDoRoutineModel editing(store_, CWorkoutPlace{DayKey(May(3, 12)), 0}, 2);
    // The model was opened at index 2, so the values go to the third set. The draft carries that
    // index too, and the restored model opens there again.
    editing.SetValues({"13", "110"});
    const CWorkoutDraft draft = editing.Draft(May(4, 9));
    EXPECT_EQ(draft.place, (CWorkoutPlace{DayKey(May(3, 12)), 0}));
    // Offered back, it says which workout it changes.
    CWorkoutDraftKeeper keeper(ActiveWorkoutDraftPath(store_), CWorkoutDraft{});
    std::string error;
    // The keeper started from an empty draft, so this one differs from it and is written at once.
    ASSERT_TRUE(keeper.Keep(draft, error)) << error;
    const std::optional<CDraftOffer> offer = PendingWorkoutDraft(store_);
    ASSERT_TRUE(offer);
    // The question for an edit names two times: the day of the workout, May 3, and the moment of
    // the last draft, May 4 at 9:00.
    EXPECT_EQ(offer->question, "The changes to the workout of Upper on 5/3/2024, recorded until 5/4/2024 9:00 AM, were "
                               "not finished: restore them?");
    // Removes the file only. The models below are built from the draft in memory.
    keeper.Discard();

    CDoRoutineModel restored(store_, draft);
    EXPECT_TRUE(restored.Editing());
    EXPECT_EQ(restored.Current(), 2);
    EXPECT_EQ(restored.GridRows().at(0).value, "13");
    ASSERT_TRUE(restored.Ok());
    const CDayRecord* may3 = store_.FindDay(DayKey(May(3, 12)));
    ASSERT_EQ(may3->workouts.size(), 1u);
    EXPECT_EQ(may3->workouts[0].sets[2].values[0].text, "13");

    // The place holds no workout of that routine any more (a restored file):
    // the workout comes back as a new one rather than over another.
    CWorkoutDraft stale = draft;
    stale.place = {DayKey(May(2, 12)), 0};
    CDoRoutineModel asNew(store_, stale);
    EXPECT_FALSE(asNew.Editing());
    ASSERT_TRUE(asNew.Ok());
    // The new workout is filed by its own date and not by the stale place: May 2 keeps its one
    // workout while May 3 goes from 1 to 2.
    EXPECT_EQ(store_.FindDay(DayKey(May(2, 12)))->workouts.size(), 1u);
    EXPECT_EQ(store_.FindDay(DayKey(May(3, 12)))->workouts.size(), 2u);
}

// A draft whose workout already stands in the store is not offered, since restoring it would file
// the workout twice. The comparison is by content, so a single value that differs brings the offer
// back.
TEST_F(WorkoutDraftTest, ADraftOfANewWorkoutFiledAlreadyIsNotOfferedTwice)
{
    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model = Recording(keeper);
    std::string error;
    ASSERT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    // "OK" saved, then the program died before the draft went.
    ASSERT_TRUE(model.Ok());
    // The same call that finds the workout filed also removes the draft.
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    EXPECT_FALSE(fs::exists(DraftFile()));

    // Another workout of the routine at the same time but for one value is offered.
    CDoRoutineModel again(store_, kUpper, May(4, 18));
    again.SetValues({"12", "105"});
    ASSERT_TRUE(keeper.Keep(again.Draft(May(4, 18, 45)), error));
    EXPECT_TRUE(PendingWorkoutDraft(store_));

    // So is an edit moved to another day, until it is filed there.
    CDoRoutineModel editing(store_, CWorkoutPlace{DayKey(May(3, 12)), 0});
    // The form's date moves the workout to May 5 while the draft's place still names May 3, so the
    // filed copy that ends the offer stands under May 5.
    editing.SetForm({May(5, 7), 0, "moved"});
    // The starting point is taken after the form was changed, so it is the values set next that
    // make Keep write.
    CWorkoutDraftKeeper editKeeper(ActiveWorkoutDraftPath(store_), editing.Draft(May(5, 7)));
    editing.SetValues({"1", "2"});
    ASSERT_TRUE(editKeeper.Keep(editing.Draft(May(5, 7, 1)), error));
    EXPECT_TRUE(PendingWorkoutDraft(store_));
    ASSERT_TRUE(editing.Ok());
    EXPECT_FALSE(PendingWorkoutDraft(store_));
}

// The child plays the program and ends by SIGKILL, which runs no handler and no destructor. What
// the parent finds is therefore what Keep had already put on disk.
TEST_F(WorkoutDraftTest, AWorkoutSurvivesItsRecorderBeingKilled)
{
    // The child and the later starts load from the folder, so both files have to be there before
    // the fork.
    ASSERT_EQ(store_.SaveShared(false), 1);
    ASSERT_EQ(store_.SaveUser(false), 1);
    const pid_t child = ::fork();
    if (child == 0) {
        // The program: Do Routine open for an hour, two sets recorded, then killed.
        CDataStore program = Started();
        CDoRoutineModel model(program, kUpper, May(4, 18));
        CWorkoutDraftKeeper keeper(ActiveWorkoutDraftPath(program), model.Draft(May(4, 18)));
        std::string error;
        model.SetValues({"12", "102.5"});
        model.SelectSet(1);
        keeper.Keep(model.Draft(May(4, 18, 20)), error);
        model.SetValues({"8", "150", "slow"});
        model.SelectSet(2);
        model.SetForm({May(4, 18), 0, "good day"});
        // This draft takes the place of the one from 18:20. The offer must name 18:50, and the
        // restored workout must hold the values of both steps.
        keeper.Keep(model.Draft(May(4, 18, 50)), error);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal itself is asked for, since an exit with 3 would mean that the child lived on past
    // raise.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The next start: loading leaves the draft alone, and offers it back.
    CDataStore next = Started();
    EXPECT_TRUE(fs::exists(DraftFile()));
    std::optional<CDraftOffer> offer = PendingWorkoutDraft(next);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->question, "A workout of Upper recorded until 5/4/2024 6:50 PM was not finished: restore it?");
    CDoRoutineModel restored(next, offer->draft);
    EXPECT_EQ(restored.Current(), 2);
    ASSERT_TRUE(restored.Ok());

    // Loaded from disk once more, so the checks below show that Ok saved the workout and did not
    // just change the store in memory.
    CDataStore saved = Started();
    const CDayRecord* may4 = saved.FindDay(DayKey(May(4, 12)));
    ASSERT_TRUE(may4);
    ASSERT_EQ(may4->workouts.size(), 1u);
    const CWorkout& w = may4->workouts[0];
    EXPECT_EQ(w.notes, "good day");
    // The third set was only selected and got no values, but it belongs to the workout and is
    // filed with it.
    ASSERT_EQ(w.sets.size(), 3u);
    EXPECT_EQ(w.sets[0].values[1].text, "102.5");
    EXPECT_EQ(w.sets[1].values[2].text, "slow");
}

// The day may change between the crash and the restart, so an edit finds its workout by the
// content it had when the editing began, kept in draft.edited, and not by its position alone.
TEST_F(WorkoutDraftTest, AnEditFindsItsWorkoutByContentOrComesBackAsANewOne)
{
    CDoRoutineModel editing(store_, CWorkoutPlace{DayKey(May(3, 12)), 0}, 1);
    editing.SetValues({"9", "160", "deeper"});
    const CWorkoutDraft draft = editing.Draft(May(4, 9));
    ASSERT_TRUE(draft.edited);
    // The sample draft has no edited workout, so the round trip is repeated here with one.
    EXPECT_EQ(DecodeWorkoutDraft(EncodeWorkoutDraft(draft), "d"), draft);
    // It shares the day and the routine with the edited workout, so neither of them is enough to
    // tell the two apart.
    CWorkout other = Workout(kUpper, May(3, 7), {Set(kBench, {{kReps, "1"}, {kWeight, "50"}})}, "another");

    // editsPosition is where the edited workout should be found after the change: 0 if nothing
    // moved, 1 after an insertion before it, and -1 when no workout has the old content any more.
    const struct {
        const char* what;
        std::function<void(CDataStore&)> since;  // between the crash and the restart
        int editsPosition;                       // -1: offered as a new workout
    } cases[] = {
        {"nothing changed", [](CDataStore&) {}, 0},
        {"another workout filed before it",
         [&](CDataStore& s) {
             auto& w = s.FindDay(DayKey(May(3, 12)))->workouts;
             w.insert(w.begin(), other);
         },
         1},
        {"another workout of the routine in its place",
         [&](CDataStore& s) { s.FindDay(DayKey(May(3, 12)))->workouts[0] = other; }, -1},
        {"the workout changed since", [](CDataStore& s) { s.FindDay(DayKey(May(3, 12)))->workouts[0].notes = "x"; },
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a store of its own, because both the change and Ok alter it.
        CDataStore store = Store();
        store.dataDir = dir_.string();
        c.since(store);
        // A copy is needed, as Ok changes the very list that the reference named after looks at
        // below.
        const std::vector<CWorkout> before = store.FindDay(DayKey(May(3, 12)))->workouts;
        Spit(DraftFile(), EncodeWorkoutDraft(draft));
        std::optional<CDraftOffer> offer = PendingWorkoutDraft(store);
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->question.find("restore it as a new workout") != std::string::npos, c.editsPosition < 0)
            << offer->question;
        CDoRoutineModel restored(store, offer->draft);
        EXPECT_EQ(restored.Editing(), c.editsPosition >= 0);
        ASSERT_TRUE(restored.Ok());
        const std::vector<CWorkout>& after = store.FindDay(DayKey(May(3, 12)))->workouts;
        if (c.editsPosition >= 0) {
            // Only the workout edited changed.
            ASSERT_EQ(after.size(), before.size());
            // The two sides must differ at editsPosition and nowhere else. With position 1 of two
            // workouts, index 0 compares equal and index 1 does not.
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i] == before[i], static_cast<int>(i) != c.editsPosition) << i;
            EXPECT_EQ(after[static_cast<size_t>(c.editsPosition)].sets[1].ValueOf(kNotes), "deeper");
        } else {
            // Every workout there stays; the edit is one more.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
            EXPECT_EQ(after.back().sets[1].ValueOf(kNotes), "deeper");
        }
        std::error_code ec;
        fs::remove(DraftFile(), ec);
    }
}

// The present encoder also writes the edited workout, so the old bytes are put together by hand.
// The order of these calls is the format and must stay as it is.
TEST_F(WorkoutDraftTest, DraftsOfTheFirstVersionStillRead)
{
    // The first version: no edited workout between the current set and the workout.
    CArchiveWriter out;
    out.WriteText("Fennick workout draft");
    // The version number, by which the decoder knows that no edited workout follows the current
    // set.
    out.WriteI32(1);
    const CWorkoutDraft sample = SampleDraft();
    out.WriteTime(sample.written);
    out.WriteText(sample.routineName);
    out.WriteTime(sample.place.dayKey);
    out.WriteI32(sample.place.position);
    out.WriteI32(sample.currentSet);
    WriteWorkout(out, sample.workout);
    const CWorkoutDraft read = DecodeWorkoutDraft(out.TakeBytes(), "d");
    EXPECT_EQ(read, sample);
    EXPECT_FALSE(read.edited);
}

// With a machineStateDir each data folder gets a folder of its own under drafts, with one file per
// user in it, so that the Anns of two data folders do not share a draft.
TEST_F(WorkoutDraftTest, DraftsAreKeptInThisMachinesStateFolderPerDataFolderAndUser)
{
    store_.userNames = {"Ann", "Bob"};
    store_.machineStateDir = (dir_ / "state").string();
    const fs::path ann = WorkoutDraftPath(store_, "Ann");
    EXPECT_EQ(ann.filename(), "Ann.workout-draft");
    // The level between drafts and the file stands for the data folder. The test asks that it is
    // there and leaves its name open.
    EXPECT_EQ(ann.parent_path().parent_path(), dir_ / "state" / "drafts");
    EXPECT_NE(WorkoutDraftPath(store_, "Bob"), ann.string());
    CDataStore other = store_;
    other.dataDir = (dir_ / "other").string();
    EXPECT_NE(fs::path(WorkoutDraftPath(other, "Ann")).parent_path(), ann.parent_path());
    // The same folder however it is spelt.
    other.dataDir = dir_.string() + "/./";
    // Another spelling must lead to the same path, or a draft kept under one would not be found
    // under the other.
    EXPECT_EQ(WorkoutDraftPath(other, "Ann"), ann.string());

    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model = Recording(keeper);
    std::string error;
    ASSERT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error)) << error;
    EXPECT_TRUE(fs::is_regular_file(ann));
    EXPECT_FALSE(fs::exists(DraftFile()));  // nothing in the data folder for a sync tool to carry
    ASSERT_TRUE(PendingWorkoutDraft(store_));
    keeper.Discard();
    EXPECT_FALSE(fs::exists(ann));

    // One kept beside the user's file, as before, is still offered, and
    // kept here once taken back.
    Spit(DraftFile(), EncodeWorkoutDraft(model.Draft(May(4, 18, 32))));
    // The draft in the state folder was discarded above, so this offer can only come from the file
    // beside the user's.
    std::optional<CDraftOffer> offer = PendingWorkoutDraft(store_);
    ASSERT_TRUE(offer);
    EXPECT_EQ(fs::path(offer->path), DraftFile());
    store_.readOnly = true;
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    store_.readOnly = false;
    // Taking the draft over moves it: it disappears from the data folder and reads the same from
    // the state folder.
    AdoptWorkoutDraft(store_, *offer);
    EXPECT_FALSE(fs::exists(DraftFile()));
    CWorkoutDraft read;
    std::string problem;
    ASSERT_EQ(ReadWorkoutDraft(ann.string(), read, problem), DraftRead::Read) << problem;
    EXPECT_EQ(read, offer->draft);
}

// When the save at Ok fails, the draft is the only copy of the workout on disk. Release makes the
// keeper let go of it, so that a later Discard does not remove it.
TEST_F(WorkoutDraftTest, ADraftStaysWhenTheSaveAtOkFailsAndTheWorkoutSurvivesAKill)
{
    ASSERT_EQ(store_.SaveShared(false), 1);
    ASSERT_EQ(store_.SaveUser(false), 1);
    const pid_t child = ::fork();
    if (child == 0) {
        CDataStore program = Started();
        CWorkoutDraftKeeper keeper(ActiveWorkoutDraftPath(program), CWorkoutDraft{});
        CDoRoutineModel model(program, kUpper, May(4, 18));
        model.SetValues({"12", "102.5"});
        std::string error;
        keeper.Keep(model.Draft(May(4, 18, 20)), error);
        // The disk is full at "OK": the draft is released, not removed.
        PlatformFaults().writeError = [](const std::string& path) { return path.ends_with("Ann.db") ? ENOSPC : 0; };
        // Only paths ending in Ann.db fail, and only in the child, whose memory is separate from
        // the parent's. Exit code 4 would tell the parent that Ok claimed success.
        if (model.Ok())
            ::_exit(4);
        keeper.Release();
        keeper.Discard();  // a keeper released removes nothing
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    CDataStore next = Started();
    // Nothing was filed under May 4, so the draft is the only source of the workout.
    EXPECT_FALSE(next.FindDay(DayKey(May(4, 12))));
    std::optional<CDraftOffer> offer = PendingWorkoutDraft(next);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->draft.workout.sets.at(0).ValueOf(kWeight), "102.5");
}

TEST_F(WorkoutDraftTest, TheEmergencyDaysHoldTheWorkoutOpen)
{
    // A new workout goes under its day; an edit replaces its workout,
    // under another day when its date changed.
    CDoRoutineModel recording(store_, kUpper, May(4, 18));
    recording.SetValues({"12", "102.5"});
    std::vector<CDayRecord> days = DaysWithDraft(store_, recording.Draft(May(4, 19)));
    // The store has three days; the workout brings a fourth, put last.
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[3].date, DayKey(May(4, 12)));
    EXPECT_EQ(days[3].workouts.at(0).sets.at(0).ValueOf(kWeight), "102.5");

    CDoRoutineModel editing(store_, CWorkoutPlace{DayKey(May(3, 12)), 0});
    editing.SetValues({"20", "200"});
    days = DaysWithDraft(store_, editing.Draft(May(4, 19)));
    ASSERT_EQ(days.size(), 3u);
    ASSERT_EQ(days[2].workouts.size(), 1u);
    EXPECT_EQ(days[2].workouts[0].sets.at(0).ValueOf(kReps), "20");
    // With its date changed to May 2 the edited workout leaves May 3, whose day stays with no
    // workouts, and joins the one already there on May 2.
    editing.SetForm({May(2, 9), 0, "moved"});
    days = DaysWithDraft(store_, editing.Draft(May(4, 19)));
    EXPECT_TRUE(days[2].workouts.empty());
    ASSERT_EQ(days[1].workouts.size(), 2u);
    EXPECT_EQ(days[1].workouts[1].notes, "moved");
    EXPECT_EQ(store_.days[2].workouts.size(), 1u);  // the store itself is left alone
}

// Add and AnotherSet share one limit. Filled to one below it, the workout takes a last set; after
// that both return false and leave the list as it was.
TEST_F(WorkoutDraftTest, AWorkoutHoldsABoundedNumberOfSetsAndManyStayQuick)
{
    CDoRoutineModel model(store_, kCore, May(4, 18));
    while (model.Working().sets.size() < kMaxWorkoutSets - 1)
        ASSERT_TRUE(model.Add(kPlank));
    model.SelectSet(0);
    EXPECT_TRUE(model.AnotherSet());
    EXPECT_EQ(model.Working().sets.size(), kMaxWorkoutSets);
    EXPECT_FALSE(model.Add(kPlank));
    EXPECT_FALSE(model.AnotherSet());
    EXPECT_EQ(model.Working().sets.size(), kMaxWorkoutSets);
    EXPECT_NE(CDoRoutineModel::TooManySetsText().find("2000"), std::string::npos);
    // Set numbers count the earlier sets of the same exercise.
    EXPECT_EQ(model.Working().sets.back().setNumber, static_cast<int32_t>(kMaxWorkoutSets) - 1);
}
