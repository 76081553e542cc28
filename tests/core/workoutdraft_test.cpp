// SPDX-License-Identifier: GPL-3.0-or-later
// The draft of a workout in progress: its file, what is written when, what
// the next start offers back, and a workout that survives its recorder being
// killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "data/archive.h"
#include "data/fileio.h"
#include "exercisetestdata.h"
#include "health/doroutine.h"
#include "health/workoutdraft.h"

using namespace exercisetest;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

CWorkoutDraft SampleDraft()
{
    CWorkoutDraft d;
    d.workout = Workout(kUpper, May(4, 18, 5),
                        {Set(kBench, {{kReps, "12"}, {kWeight, "102.5"}}), Set(kSquat, {{kReps, "8"}})}, "héavy");
    d.workout.calories = 240;
    d.routineName = "Upper";
    d.place = {DayKey(May(3, 12)), 0};
    d.currentSet = 1;
    d.written = May(4, 18, 40);
    return d;
}

class WorkoutDraftTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        dir_ =
            fs::temp_directory_path() / ("fennick-draft-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::create_directories(dir_);
        store_ = Store();
        store_.dataDir = dir_.string();
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path DraftFile() const { return dir_ / ".Ann.workout-draft"; }

    // Ann records Upper on May 4: the first bench set typed, then the next set shown.
    CDoRoutineModel Recording(CWorkoutDraftKeeper& keeper)
    {
        CDoRoutineModel model(store_, kUpper, May(4, 18));
        keeper = CWorkoutDraftKeeper(ActiveWorkoutDraftPath(store_), model.Draft(May(4, 18)));
        model.SetValues({"12", "102.5"});
        model.SelectSet(1);
        return model;
    }

    fs::path dir_;
    CDataStore store_;
};

}  // namespace

TEST_F(WorkoutDraftTest, TheEncodingReadsBackAndRefusesAnythingElse)
{
    const CWorkoutDraft draft = SampleDraft();
    const std::string bytes = EncodeWorkoutDraft(draft);
    EXPECT_EQ(DecodeWorkoutDraft(bytes, "d"), draft);

    // Every cut, a byte more, another file's bytes and places out of range.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(DecodeWorkoutDraft(bytes.substr(0, n), "d"), CArchiveError) << "cut to " << n;
    CWorkoutDraft badSet = draft, badPlace = draft;
    badSet.currentSet = 2;
    badPlace.place.position = -2;
    for (const std::string& bad :
         {bytes + "x", std::string(bytes.size(), '\0'), std::string(bytes.size(), '\xff'), EncodeWorkoutDraft(badSet),
          EncodeWorkoutDraft(badPlace), std::string("\x05Other") + bytes.substr(22)})
        EXPECT_THROW(DecodeWorkoutDraft(bad, "d"), CArchiveError);
}

TEST_F(WorkoutDraftTest, TheDraftLiesHiddenBesideTheUsersFileAndNotInAReadOnlyFolder)
{
    EXPECT_EQ(fs::path(WorkoutDraftPath(store_, "Ann")), DraftFile());
    EXPECT_EQ(WorkoutDraftPath(store_, "a/b"), "");
    EXPECT_EQ(fs::path(ActiveWorkoutDraftPath(store_)), DraftFile());
    store_.readOnly = true;
    EXPECT_EQ(ActiveWorkoutDraftPath(store_), "");
}

TEST_F(WorkoutDraftTest, TheKeeperWritesWhatChangedAndOkOrCancelRemovesIt)
{
    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model(store_, kUpper, May(4, 18));
    keeper = CWorkoutDraftKeeper(ActiveWorkoutDraftPath(store_), model.Draft(May(4, 18)));
    std::string error;
    // Opened and untouched: nothing to keep, at any time.
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 18, 30)), error));
    EXPECT_FALSE(fs::exists(DraftFile()));

    model.SetValues({"12", "102.5"});
    model.SelectSet(1);
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    CWorkoutDraft read;
    std::string problem;
    ASSERT_EQ(ReadWorkoutDraft(DraftFile().string(), read, problem), DraftRead::Read) << problem;
    EXPECT_EQ(read, model.Draft(May(4, 18, 31)));
    EXPECT_EQ(read.place.position, -1);
    EXPECT_EQ(read.currentSet, 1);
    EXPECT_EQ(fs::status(DraftFile()).permissions() & fs::perms::others_read, fs::perms::none);

    // Nothing new half a minute later: the file stays as it was.
    const std::string before = Slurp(DraftFile());
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 19)), error));
    EXPECT_EQ(Slurp(DraftFile()), before);

    keeper.Discard();
    EXPECT_FALSE(fs::exists(DraftFile()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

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
    EXPECT_TRUE(keeper.Keep(model.Draft(May(4, 18, 32)), error));
    keeper.Discard();
    EXPECT_EQ(Slurp(dir_ / "Ann.db"), "Ann's journal");
    EXPECT_TRUE(fs::is_symlink(DraftFile()));
}

TEST_F(WorkoutDraftTest, WhatTheNextStartOffers)
{
    EXPECT_FALSE(PendingWorkoutDraft(store_));

    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model = Recording(keeper);
    std::string error;
    ASSERT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    std::optional<CDraftOffer> offer = PendingWorkoutDraft(store_);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->question, "A workout of Upper recorded until 5/4/2024 6:31 PM was not finished: restore it?");
    EXPECT_TRUE(store_.notices.empty());

    // Not to a copy that opened the folder read-only, nor for another user.
    store_.readOnly = true;
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    store_.readOnly = false;
    store_.userNames = {"Ann", "Bob"};
    store_.currentUser = 1;
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    store_.currentUser = 0;

    // "No" removes it.
    DeclineWorkoutDraft(*offer);
    EXPECT_FALSE(fs::exists(DraftFile()));
    EXPECT_FALSE(PendingWorkoutDraft(store_));
}

TEST_F(WorkoutDraftTest, ADraftThatCannotBeRestoredIsMovedAsideAndTold)
{
    const std::string good = EncodeWorkoutDraft(SampleDraft());
    CWorkoutDraft gone = SampleDraft();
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

TEST_F(WorkoutDraftTest, ADraftOfAnEditRestoresInItsPlaceOrAsANewWorkout)
{
    // Ann changes May 3's workout: the draft names its place.
    CDoRoutineModel editing(store_, CWorkoutPlace{DayKey(May(3, 12)), 0}, 2);
    editing.SetValues({"13", "110"});
    const CWorkoutDraft draft = editing.Draft(May(4, 9));
    EXPECT_EQ(draft.place, (CWorkoutPlace{DayKey(May(3, 12)), 0}));
    // Offered back, it says which workout it changes.
    CWorkoutDraftKeeper keeper(ActiveWorkoutDraftPath(store_), CWorkoutDraft{});
    std::string error;
    ASSERT_TRUE(keeper.Keep(draft, error)) << error;
    const std::optional<CDraftOffer> offer = PendingWorkoutDraft(store_);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->question, "The changes to the workout of Upper on 5/3/2024, recorded until 5/4/2024 9:00 AM, were "
                               "not finished: restore them?");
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
    EXPECT_EQ(store_.FindDay(DayKey(May(2, 12)))->workouts.size(), 1u);
    EXPECT_EQ(store_.FindDay(DayKey(May(3, 12)))->workouts.size(), 2u);
}

TEST_F(WorkoutDraftTest, ADraftOfANewWorkoutFiledAlreadyIsNotOfferedTwice)
{
    CWorkoutDraftKeeper keeper;
    CDoRoutineModel model = Recording(keeper);
    std::string error;
    ASSERT_TRUE(keeper.Keep(model.Draft(May(4, 18, 31)), error));
    // "OK" saved, then the program died before the draft went.
    ASSERT_TRUE(model.Ok());
    EXPECT_FALSE(PendingWorkoutDraft(store_));
    EXPECT_FALSE(fs::exists(DraftFile()));

    // Another workout of the routine at the same time but for one value is offered.
    CDoRoutineModel again(store_, kUpper, May(4, 18));
    again.SetValues({"12", "105"});
    ASSERT_TRUE(keeper.Keep(again.Draft(May(4, 18, 45)), error));
    EXPECT_TRUE(PendingWorkoutDraft(store_));

    // So is an edit moved to another day, until it is filed there.
    CDoRoutineModel editing(store_, CWorkoutPlace{DayKey(May(3, 12)), 0});
    editing.SetForm({May(5, 7), 0, "moved"});
    CWorkoutDraftKeeper editKeeper(ActiveWorkoutDraftPath(store_), editing.Draft(May(5, 7)));
    editing.SetValues({"1", "2"});
    ASSERT_TRUE(editKeeper.Keep(editing.Draft(May(5, 7, 1)), error));
    EXPECT_TRUE(PendingWorkoutDraft(store_));
    ASSERT_TRUE(editing.Ok());
    EXPECT_FALSE(PendingWorkoutDraft(store_));
}

TEST_F(WorkoutDraftTest, AWorkoutSurvivesItsRecorderBeingKilled)
{
    ASSERT_EQ(store_.SaveShared(false), 1);
    ASSERT_EQ(store_.SaveUser(false), 1);
    const pid_t child = ::fork();
    if (child == 0) {
        // The program: Do Routine open for an hour, two sets recorded, then killed.
        CDataStore program;
        program.dataDir = dir_.string();
        program.LoadAll();
        program.LoadUser(program.currentUser);
        CDoRoutineModel model(program, kUpper, May(4, 18));
        CWorkoutDraftKeeper keeper(ActiveWorkoutDraftPath(program), model.Draft(May(4, 18)));
        std::string error;
        model.SetValues({"12", "102.5"});
        model.SelectSet(1);
        keeper.Keep(model.Draft(May(4, 18, 20)), error);
        model.SetValues({"8", "150", "slow"});
        model.SelectSet(2);
        model.SetForm({May(4, 18), 0, "good day"});
        keeper.Keep(model.Draft(May(4, 18, 50)), error);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The next start: loading leaves the draft alone, and offers it back.
    CDataStore next;
    next.dataDir = dir_.string();
    next.LoadAll();
    next.LoadUser(next.currentUser);
    EXPECT_TRUE(fs::exists(DraftFile()));
    std::optional<CDraftOffer> offer = PendingWorkoutDraft(next);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->question, "A workout of Upper recorded until 5/4/2024 6:50 PM was not finished: restore it?");
    CDoRoutineModel restored(next, offer->draft);
    EXPECT_EQ(restored.Current(), 2);
    ASSERT_TRUE(restored.Ok());

    CDataStore saved;
    saved.dataDir = dir_.string();
    saved.LoadAll();
    saved.LoadUser(saved.currentUser);
    const CDayRecord* may4 = saved.FindDay(DayKey(May(4, 12)));
    ASSERT_TRUE(may4);
    ASSERT_EQ(may4->workouts.size(), 1u);
    const CWorkout& w = may4->workouts[0];
    EXPECT_EQ(w.notes, "good day");
    ASSERT_EQ(w.sets.size(), 3u);
    EXPECT_EQ(w.sets[0].values[1].text, "102.5");
    EXPECT_EQ(w.sets[1].values[2].text, "slow");
}
