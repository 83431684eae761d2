// The host's reactor: told of every database's events without being added to one, each event before
// the database's own reactors hear it, and a database's end after them.

#include "cad/Database.h"
#include "cad/DatabaseReactor.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace cad;

namespace {

// Writes "<who> <event>" for each event it hears.
class EventLog : public DatabaseReactor {
public:
    EventLog(std::string who, std::vector<std::string>& log) : m_who(std::move(who)), m_log(log) {}
    void objectAppended(const Database*, const DbObject*) override { note("appended"); }
    void objectModified(const Database*, const DbObject*) override { note("modified"); }
    void objectErased(const Database*, const DbObject*, bool) override { note("erased"); }
    void databaseToBeDestroyed(const Database*) override { note("destroyed"); }

private:
    void note(const std::string& event) { m_log.push_back(m_who + " " + event); }
    std::string m_who;
    std::vector<std::string>& m_log;
};

// The host's reactor set for one scope, the one before it set again after.
class HostReactorScope {
public:
    explicit HostReactorScope(DatabaseReactor* reactor) : m_previous(Database::setHostReactor(reactor)) {}
    ~HostReactorScope() { Database::setHostReactor(m_previous); }
    HostReactorScope(const HostReactorScope&) = delete;
    HostReactorScope& operator=(const HostReactorScope&) = delete;

private:
    DatabaseReactor* m_previous;
};

TEST(HostReactorTest, HearsEachEventBeforeTheDatabasesOwnReactorsAndItsEndAfterThem) {
    std::vector<std::string> log;
    EventLog host("host", log);
    EventLog own("own", log);
    {
        HostReactorScope scope(&host);
        Database db(true);
        db.addReactor(&own);
        // The default drawing's tables were appended as it was made, before its own reactor came.
        EXPECT_NE(std::ranges::find(log, "host appended"), log.end());
        log.clear();
        const ObjectId id = testsupport::addEntity(db, new Line({0, 0, 0}, {10, 0, 0}));
        {
            ObjectPtr<Line> line(id, OpenMode::ForWrite);
            ASSERT_TRUE(line);
            line->setEndPoint({20, 0, 0});
            ASSERT_EQ(line->erase(), Status::Ok);
        }
        EXPECT_EQ(db.reactors(), std::vector<DatabaseReactor*>{&own});
        log.emplace_back("end of scope");
    }
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector(log.end() - 3, log.end()),
              (std::vector<std::string>{"end of scope", "own destroyed", "host destroyed"}));
    const std::vector<std::string> events(log.begin(), log.end() - 3);
    ASSERT_EQ(events.size() % 2, 0u);
    std::vector<std::string> heard;
    for (std::size_t i = 0; i < events.size(); i += 2) {
        const std::string event = events[i].substr(events[i].find(' ') + 1);
        EXPECT_EQ(events[i], "host " + event);
        EXPECT_EQ(events[i + 1], "own " + event);
        heard.push_back(event);
    }
    for (const char* event : {"appended", "modified", "erased"})
        EXPECT_NE(std::ranges::find(heard, event), heard.end()) << event;
}

} // namespace
