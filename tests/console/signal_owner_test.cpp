// The signal owner: signals reach the key wait through its pipe while it
// lives, and everything is as before once it is gone.
#include "console/signal_owner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void (*handler_of(int signo))(int) {
  struct sigaction action {};
  sigaction(signo, nullptr, &action);
  return action.sa_handler;
}

TEST(SignalOwner, HandsSignalsOverAndPutsTheOldHandlersBack) {
  const auto before = handler_of(SIGWINCH);
  {
    console::SignalOwner owner;
    EXPECT_NE(handler_of(SIGWINCH), before);
    raise(SIGWINCH);
    raise(SIGTERM);
    EXPECT_EQ(owner.take(), (std::vector<int>{SIGWINCH, SIGTERM}));
    EXPECT_EQ(owner.take(), std::vector<int>{});
  }
  EXPECT_EQ(handler_of(SIGWINCH), before);
}

// nohup, or a shell without job control: what the user ignores stays ignored.
TEST(SignalOwner, LeavesIgnoredSignalsIgnored) {
  const auto before = signal(SIGHUP, SIG_IGN);
  {
    console::SignalOwner owner;
    EXPECT_EQ(handler_of(SIGHUP), SIG_IGN);
    raise(SIGHUP);
    EXPECT_EQ(owner.take(), std::vector<int>{});
  }
  signal(SIGHUP, before);
}

TEST(SignalOwner, IsTheOnlyOne) {
  console::SignalOwner owner;
  EXPECT_THROW(console::SignalOwner second, std::logic_error);
}

}  // namespace
