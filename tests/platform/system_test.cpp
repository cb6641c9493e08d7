/*
 * Pushes events onto SDL's queue and checks what CSystem makes of them, one ProcessEvent call at a
 * time. The fixture starts SDL before each test and stops it afterwards, so no event passes from
 * one test to the next. The last test leaves the queue alone and checks the timer.
 */
#include "platform/system.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// CSystem on SDL's real event queue, under the dummy video driver.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Starting video can queue events of its own, which would upset the counts of ProcessEvent
        // calls.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    // The position is used for motion events; other types are pushed with their remaining fields
    // zero.
    static void Push(Uint32 type, Sint32 x = 0, Sint32 y = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    CSystem system;
};

TEST_F(SystemTest, EmptyQueueChangesNothing)
{
    // Nonzero values, so that a reset to 0 would show.
    system.mouseX = 7;
    system.mouseY = 9;
    EXPECT_FALSE(system.ProcessEvent());
    EXPECT_EQ(system.mouseX, 7);
    EXPECT_EQ(system.mouseY, 9);
    EXPECT_FALSE(system.IsQuit());
}

TEST_F(SystemTest, TakesOneEventPerCallAndKeepsTheLastPosition)
{
    Push(SDL_MOUSEMOTION, 10, 20);
    Push(SDL_MOUSEMOTION, 30, 40);
    Push(SDL_MOUSEMOTION, 50, 60);

    EXPECT_TRUE(system.ProcessEvent());
    EXPECT_EQ(system.mouseX, 10);
    EXPECT_EQ(system.mouseY, 20);
    EXPECT_TRUE(system.ProcessEvent());
    EXPECT_EQ(system.mouseX, 30);
    EXPECT_TRUE(system.ProcessEvent());
    EXPECT_EQ(system.mouseX, 50);
    EXPECT_EQ(system.mouseY, 60);
    EXPECT_FALSE(system.ProcessEvent());
}

TEST_F(SystemTest, OtherEventsAreConsumedWithoutEffect)
{
    Push(SDL_KEYDOWN);
    Push(SDL_MOUSEBUTTONDOWN);
    Push(SDL_USEREVENT);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(system.ProcessEvent());
        EXPECT_EQ(system.mouseX, 0);
        EXPECT_EQ(system.mouseY, 0);
        EXPECT_FALSE(system.IsQuit());
    }
    EXPECT_FALSE(system.ProcessEvent());
}

TEST_F(SystemTest, QuitStaysSetThroughLaterMotion)
{
    Push(SDL_QUIT);
    Push(SDL_MOUSEMOTION, 5, 6);
    EXPECT_TRUE(system.ProcessEvent());
    EXPECT_TRUE(system.IsQuit());
    EXPECT_TRUE(system.ProcessEvent());
    EXPECT_TRUE(system.IsQuit());
    EXPECT_EQ(system.mouseX, 5);
    EXPECT_EQ(system.mouseY, 6);
}

TEST_F(SystemTest, ElapsedMsCountsFromStartTimer)
{
    system.StartTimer();
    const float soon = system.ElapsedMs();
    EXPECT_GE(soon, 0.0F);
    EXPECT_LT(soon, 1000.0F);
    SDL_Delay(30);
    // The bound is 1 ms below the 30 ms delay, which leaves room for clock rounding.
    EXPECT_GE(system.ElapsedMs(), 29.0F);
}

}  // namespace
