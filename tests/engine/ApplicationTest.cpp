/*
 * Registers pause, focus and quit listeners with Application and checks which of them run for each
 * notification. The listener lists belong to the process and not to a test, so each listener is
 * removed again: a leftover lambda would hold references to locals that are gone. The quit flag is
 * shared in the same way and is reset around its test.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Application;

TEST(Application, ListenersRunInOrderAndARemovedOneIsNotCalled) {
    std::vector<std::string> calls;
    const int a = Application::AddPauseListener([&](bool p) { calls.push_back(p ? "a:pause" : "a:resume"); });
    const int b = Application::AddPauseListener([&](bool p) { calls.push_back(p ? "b:pause" : "b:resume"); });
    Application::NotifyPause(true);
    Application::RemovePauseListener(a);
    Application::NotifyPause(false);
    Application::RemovePauseListener(b);
    Application::NotifyPause(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:pause", "b:pause", "b:resume"}));
}

TEST(Application, AListenerMayRemoveItselfWhileBeingCalled) {
    int calls = 0;
    int handle = 0;
    // The lambda exists before its handle does. Capturing by reference lets it read the value
    // assigned afterwards; a copy would still hold 0.
    handle = Application::AddFocusListener([&](bool) {
        ++calls;
        Application::RemoveFocusListener(handle);
    });
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    EXPECT_EQ(calls, 1);
}

TEST(Application, QuitListenersRunOncePerRun) {
    Application::ResetQuitRequest();
    int calls = 0;
    const int h = Application::AddQuitListener([&] { ++calls; });
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::NotifyQuit();
    // The second notification belongs to the same run, so the count stays at 1.
    Application::NotifyQuit();
    EXPECT_EQ(calls, 1);
    Application::RemoveQuitListener(h);
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
