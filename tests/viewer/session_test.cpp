// What the viewer asks of the run session beyond a run: a session that forgets its journal
// as it goes still hands every key event to its aircraft.
#include <gtest/gtest.h>

#include "run/session.h"
#include "viewed_files.h"

namespace {

TEST(LiveSession, ForgettingTheJournalKeepsEveryKeyEventForTheAircraft) {
    panelhost::Session session;
    session.open({.module = viewer_test::module_path("wheellamps")});
    session.install();
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE("click " + std::to_string(click));
        session.click({30, 30});
        session.frame();
        session.forget_journal();
        EXPECT_TRUE(session.host().journal().calls().empty());
        EXPECT_TRUE(session.host().journal().key_events().empty());
        EXPECT_EQ(session.key_events().size(), static_cast<std::size_t>(click));
        EXPECT_EQ(session.aircraft().state().gear_down, click % 2 == 1);
    }
    session.kill();
    session.unload();
}

}  // namespace
