/*
 * Exercises a static table that maps an event name to listeners sharing one signature. Listeners
 * append to one vector, so a single comparison shows who ran, in which order and with which
 * arguments. The table outlives a test, so the fixture resets process state before and after each
 * one. The cases cover signature mismatches, duplicates, removal, changes made during a send and
 * listeners that throw.
 */
#include "core/Broadcast.h"
#include "engine/ProcessState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GF::Broadcast;
using GF::BroadcastException;
using GF::CallBack;

// Calls are recorded by name so a test can see order and count.
struct Listener {
    // Not owned, and it must be set before any handler runs, since the handlers use it unchecked.
    // Several listeners may share one vector, which keeps their calls in a common order.
    std::vector<std::string>* calls = nullptr;
    void OnPlain() { calls->push_back("plain"); }
    void OnText(std::string s) { calls->push_back("text:" + s); }
    // std::to_string prints a float with six decimals, so 0.5f is recorded as 0.500000.
    void OnPair(int a, float b) { calls->push_back("pair:" + std::to_string(a) + "," + std::to_string(b)); }
    void OnFive(int, int, int, int, std::string e) { calls->push_back("five:" + e); }
};

class BroadcastTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    std::vector<std::string> calls_;
    Listener listener_{&calls_};
};

// Turns the outcome into text, so a call that fails to throw shows up as a readable mismatch. Only
// BroadcastException is caught; another exception type passes through and fails the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BroadcastException& e) {
        return e.what();
    }
    return "<no exception>";
}

TEST_F(BroadcastTest, SendingAnUnknownNameDoesNothingAndCreatesNoEntry) {
    Broadcast::SendEnevt("nobody", 1, std::string("x"));
    EXPECT_FALSE(Broadcast::HasEvent("nobody"));
}

TEST_F(BroadcastTest, CallsListenersInOrderWithTheSameArguments) {
    Listener other{&calls_};
    Broadcast::AddListener("pair", &listener_, &Listener::OnPair);
    Broadcast::AddListener("pair", &other, &Listener::OnPair);
    Broadcast::SendEnevt("pair", 3, 0.5f);
    Broadcast::AddListener("five", &listener_, &Listener::OnFive);
    Broadcast::SendEnevt("five", 1, 2, 3, 4, "e");  // a text literal reaches std::string listeners
    EXPECT_EQ(calls_, (std::vector<std::string>{"pair:3,0.500000", "pair:3,0.500000", "five:e"}));
}

TEST_F(BroadcastTest, MismatchedSignaturesFailWithTheFixedMessages) {
    Broadcast::AddListener("e", &listener_, &Listener::OnPlain);
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string message;
    };
    // These are the type names expected inside the messages, so they must match the library's
    // spelling exactly, with std::string in its short form.
    const std::string plain = "GF::CallBack<>";
    const std::string text = "GF::CallBack<std::string>";
    // The lambdas only run in the loop below, all against the one OnPlain listener registered
    // above. Both sends fail for different reasons: one has a wrong argument type, the other a
    // wrong argument count.
    const Case cases[] = {
        {"add", [&] { Broadcast::AddListener("e", &listener_, &Listener::OnText); },
         "尝试为事件e添加不同类型的委托，当前事件对应的的委托是" + plain + "，要添加的委托类型是" + text},
        {"remove", [&] { Broadcast::RemoveListener("e", &listener_, &Listener::OnText); },
         "移除监听错误:尝试为事件e移除不同类型的委托，当前委托类型为" + plain + ",要移除的委托的类型为" + text},
        {"remove unknown", [&] { Broadcast::RemoveListener("never", &listener_, &Listener::OnPlain); },
         "移除监听错误:没有事件码never"},
        {"send", [&] { Broadcast::SendEnevt("e", std::string("x")); }, "广播事件错误:事件e对应的委托具有不同类型"},
        {"send arity", [&] { Broadcast::SendEnevt("e", 1, 2); }, "广播事件错误:事件e对应的委托具有不同类型"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageOf(c.action), c.message);
        EXPECT_EQ(Broadcast::ListenerCount("e"), 1u);  // a failed call leaves the table as it was
    }
    EXPECT_TRUE(calls_.empty());  // nobody was called by the mismatched send
    // A matching send must still work after all the failed calls.
    Broadcast::SendEnevt("e");
    EXPECT_EQ(calls_, std::vector<std::string>{"plain"});
}

TEST_F(BroadcastTest, ADuplicateIsCalledTwiceAndOneRemovalLeavesOne) {
    Broadcast::AddListener("e", &listener_, &Listener::OnPlain);
    Broadcast::AddListener("e", &listener_, &Listener::OnPlain);
    Broadcast::SendEnevt("e");
    EXPECT_EQ(calls_.size(), 2u);
    Broadcast::RemoveListener("e", &listener_, &Listener::OnPlain);
    Broadcast::SendEnevt("e");
    // Two calls from the first send plus one from the second make three; removing both copies
    // would have left two.
    EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(BroadcastTest, RemovingTheLastListenerDropsTheEntrySoAnotherSignatureMayFollow) {
    Broadcast::AddListener("e", &listener_, &Listener::OnPlain);
    // Same method on a different object, so a match needs the object as well as the method.
    Listener stranger{&calls_};
    Broadcast::RemoveListener("e", &stranger, &Listener::OnPlain);  // not in the list: no change, no error
    EXPECT_EQ(Broadcast::ListenerCount("e"), 1u);
    Broadcast::RemoveListener("e", &listener_, &Listener::OnPlain);
    EXPECT_FALSE(Broadcast::HasEvent("e"));
    // With the entry gone this send is silent, which is why only the text call appears at the end.
    Broadcast::SendEnevt("e");
    Broadcast::AddListener("e", &listener_, &Listener::OnText);
    Broadcast::SendEnevt("e", "now text");
    EXPECT_EQ(calls_, std::vector<std::string>{"text:now text"});
}

// The first send starts with first and plain. Although first adds late and removes plain while
// running, plain is still called and late is not. Afterwards the list holds first and late, and
// removing first leaves late alone for the second send.
TEST_F(BroadcastTest, ChangesMadeDuringASendTakeEffectFromTheNextSend) {
    CallBack<> late([&] { calls_.push_back("late"); });
    CallBack<> first([&] {
        calls_.push_back("first");
        Broadcast::AddListener("e", late);
        Broadcast::RemoveListener("e", &listener_, &Listener::OnPlain);
    });
    Broadcast::AddListener("e", first);
    Broadcast::AddListener("e", &listener_, &Listener::OnPlain);
    Broadcast::SendEnevt("e");
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "plain"}));
    calls_.clear();
    // If first stayed registered, the second send would run it again and add another late.
    Broadcast::RemoveListener("e", first);
    Broadcast::SendEnevt("e");
    EXPECT_EQ(calls_, std::vector<std::string>{"late"});  // added once, by the first send only
}

TEST_F(BroadcastTest, AFailingListenerStopsTheSendAndReachesTheSender) {
    // The int in CallBack<int> must match the argument of the send; otherwise a signature error
    // would be raised before any listener ran.
    Broadcast::AddListener("e", CallBack<int>([](int) { throw std::runtime_error("listener failed"); }));
    Broadcast::AddListener("e", CallBack<int>([&](int) { calls_.push_back("after"); }));
    EXPECT_THROW(Broadcast::SendEnevt("e", 1), std::runtime_error);
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
