/*
 * Answers the editor's prompts from one ordered source: answers queued by runCommand come first,
 * then the shared input queue, and modeless dialogs are served while a prompt waits. Each value
 * prompt takes the flags and keywords armed for it, then hands a reader lambda to askValue.
 * askValue loops over ask, handles Enter, cancel, keywords and arbitrary text, and prints the
 * invalid message again up to kMaxInvalidAnswers times. Points go through readPointAnswer, which
 * tries a plain typed point before an object snap modifier. runCommand turns a result-buffer chain
 * into typed answers and swaps them in while the command runs, restoring the outer command's
 * answers afterwards.
 */
#include "hostapp/editor/Editor.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "geom/Angles.h"
#include "geom/FiniteExtents.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/ObjectSnap.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"
#include "shared/Blanks.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"
#include "shared/InputQueue.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/ModelessDialogs.h"
#include "ui/frame/MainFrame.h"

#include <optional>
#include <utility>

namespace cad {

namespace {

// The range of a 16-bit signed integer; getInteger refuses whole numbers outside it with its own
// message before any flag is checked.
constexpr int kSmallestInteger = -32768;
constexpr int kLargestInteger = 32767;
// Decimals of the numbers runCommand types: far below any drawing's precision.
constexpr int kTypedDecimals = 12;

void print(std::string_view text) {
    shared::CommandLine::instance().print(text);
}

// Any nonzero CMDECHO counts as on. takeAnswer consults it only for answers queued by runCommand;
// prompts answered from the input queue always print.
bool commandEchoIsOn() {
    return SysVarTable::instance().wholeValue("CMDECHO", 1) != 0;
}

// The message for a number the flags refuse; null when they allow it.
// A point typed as it stands, or through an object snap modifier ("END 10,20"); a snap that finds
// nothing is refused as an invalid point.
enum class PointReading { None, Point, SnapMissed };
// The plain typed form is tried first, so a text that both forms read is a point. Only when that
// fails is a snap modifier read, measured from last (null without a base point). None means the
// text is neither, and askValue goes on to keywords.
PointReading readPointAnswer(std::string_view text, const geom::Point3d* last, geom::Point3d& point) {
    if (const std::optional<geom::Point3d> typed = readTypedPoint(text)) {
        point = *typed;
        return PointReading::Point;
    }
    const SnappedAnswer snapped = readSnappedPoint(text, last);
    if (!snapped.isSnap)
        return PointReading::None;
    if (!snapped.point)
        return PointReading::SnapMissed;
    point = *snapped.point;
    return PointReading::Point;
}

// The message is chosen from the armed flags, not from the test that failed: with both NoZero and
// NoNegative, -3 still gets the positive-and-nonzero message. Zero with only NoNegative passes,
// since it is not below zero.
const char* refusalOf(double value, int flags) {
    const bool noZero = flags & InputFlag::NoZero;
    const bool noNegative = flags & InputFlag::NoNegative;
    if ((value == 0 && noZero) || (value < 0 && noNegative))
        return noZero && noNegative ? "\nValue must be positive and nonzero."
               : noZero             ? "\nValue must be nonzero."
                                    : "\nValue must be positive.";
    return nullptr;
}

// The text an argument of runCommand is typed as; nothing for a type no prompt takes.
std::optional<std::string> typedArgument(const ResBuf& rb) {
    // Reals and point coordinates share one formatter with kTypedDecimals decimals; shorts and
    // longs keep their integer text.
    auto number = [](double value) { return os::formatFixed(value, kTypedDecimals); };
    switch (rb.restype) {
    case RTSTR:
        // A null string pointer is typed as the empty text, which a prompt reads as Enter.
        return std::string(rb.resval.rstring ? rb.resval.rstring : "");
    case RTPOINT:
        // A 2-D point is typed as x,y from its first two coordinates only.
        return number(rb.resval.rpoint[0]) + "," + number(rb.resval.rpoint[1]);
    case RT3DPOINT:
        return number(rb.resval.rpoint[0]) + "," + number(rb.resval.rpoint[1]) + "," +
               number(rb.resval.rpoint[2]);
    case RTREAL:
        return number(rb.resval.rreal);
    case RTSHORT:
        return std::to_string(rb.resval.rint);
    case RTLONG:
        return std::to_string(rb.resval.rlong);
    case RTENAME:
        // An entity is picked by its handle, as a prompt for an entity or objects takes it.
        if (rb.resval.rlname.isNull())
            return std::nullopt;
        // The handle's text after "#", the form getEntity reads as a handle pick.
        return "#" + rb.resval.rlname.handle().text();
    // Any other type makes runCommand return RTERROR before anything is recorded or run.
    default:
        return std::nullopt;
    }
}

// The user answers at the command line: a modeless dialog holding the focus is asked whether it
// keeps it, and gives it to the drawing when it does not.
void turnToDrawing() {
    // Without a current document, the main frame is the window asked.
    ui::Window* view = currentDrawingView();
    ui::askKeepFocus(view ? *view : ui::mainFrame());
}

// Picks are made in world space while answers are in user coordinates, so getEntity converts a
// typed point with this before picking.
geom::Point3d toWorld(const geom::Point3d& user) {
    geom::Point3d world;
    translateCoords(user, kUserCoords, kWorldCoords, false, world);
    return world;
}

// The reverse conversion, so that a handle pick reports its point in the same user coordinates as
// a typed pick.
geom::Point3d toUser(const geom::Point3d& world) {
    geom::Point3d user;
    translateCoords(world, kWorldCoords, kUserCoords, false, user);
    return user;
}

// Where a handle pick points: the middle of the entity's extents (of their finite part, for an
// entity running on without end).
geom::Point3d middleOf(ObjectId id) {
    // If the entity cannot be opened, the extents stay default-constructed and the middle of their
    // finite part is returned.
    ObjectPtr<Entity> entity(id, OpenMode::ForRead);
    geom::Extents3d extents;
    if (entity)
        entity->getGeomExtents(extents);
    return geom::finitePart(extents).center();
}

// Printed by getEntity when it is given an empty prompt.
const char* const kDefaultEntityPrompt = "\nSelect object: ";
// Asked by getMeasure when there is no base point and the first answer was a point.
const char* const kSecondPointPrompt = "\nSpecify second point: ";

} // namespace

// Created once and never deleted, so the editor stays usable during static destruction.
Editor& Editor::instance() {
    static Editor* editor = new Editor;
    return *editor;
}

// Replaces anything armed earlier and not yet taken. The next prompt's takeArmed consumes it, so
// flags never carry over to a second prompt.
void Editor::initGet(int flags, std::string_view keywords) {
    m_armed = {flags, KeywordList(keywords)};
}

// Returns what was armed and resets it to no flags and no keywords. Every prompt calls this first,
// even getString, which ignores the result.
Editor::Armed Editor::takeArmed() {
    return std::exchange(m_armed, {});
}

PromptAnswer Editor::ask(std::string_view prompt) {
    PromptAnswer answer = takeAnswer(prompt);
    // A command whose last prompt was escaped has been cancelled, as its reactors are told.
    CommandStack::instance().noteAnswer(answer.cancelled);
    return answer;
}

// Queued runCommand answers are taken before the queue, printed only with CMDECHO on, and set
// m_lastFromCommand so that typeAhead returns a split remainder to the same source. Otherwise the
// prompt always prints and the queue is peeked. Dialog items are consumed and the wait goes on;
// text and cancel are popped; anything else stays in place.
PromptAnswer Editor::takeAnswer(std::string_view prompt) {
    if (!m_commandAnswers.empty()) {
        m_lastFromCommand = true;
        if (commandEchoIsOn())
            print(prompt);
        // Never cancelled, so a queued empty text answers as Enter; fromProgram marks its origin.
        PromptAnswer answer{false, std::move(m_commandAnswers.front()), true};
        m_commandAnswers.pop_front();
        return answer;
    }
    m_lastFromCommand = false;
    print(prompt);
    shared::InputQueue& queue = shared::InputQueue::instance();
    for (;;) {
        const shared::InputItem* item = queue.peek();
        // An empty queue reads as a cancel, so a prompt does not wait forever once the input runs
        // out.
        if (!item)
            return {true, {}};
        // While the prompt waits, the user may work in a modeless dialog; the prompt waits on.
        if (ui::Dialog* dialog = ui::modelessDialogFor(*item)) {
            dialog->performUserAction(queue.pop());
            continue;
        }
        switch (item->kind) {
        case shared::InputKind::Text:
            turnToDrawing();
            return {false, queue.pop().text};
        case shared::InputKind::Cancel:
            turnToDrawing();
            queue.pop();
            return {true, {}};
        default:
            // A dialog action or a directive is for someone else: it stays for them.
            return {true, {}};
        }
    }
}

// The text goes to the front of whichever source gave the last answer, so getString's leftover
// words are the very next answer. For example, "abc def" gives "abc" now and "def" to the next
// prompt.
void Editor::typeAhead(std::string text) {
    if (m_lastFromCommand)
        m_commandAnswers.push_front(std::move(text));
    else
        shared::InputQueue::instance().pushFront({shared::InputItem::typed(std::move(text))});
}

// Every attempt counts toward kMaxInvalidAnswers, including refusals and Enter under NoNull; after
// the last one the prompt returns RTERROR. The text is trimmed of blanks first. The reader runs
// before keyword matching, so a keyword that also reads as a value is taken as the value. Keywords
// are matched before Arbitrary, so an armed keyword comes back in its armed spelling.
template <class Read>
int Editor::askValue(std::string_view prompt, const Armed& armed, const Messages& messages, int enterResult,
                     Read read) {
    // The keyword form of the message is used whenever any keyword is armed.
    const char* invalid = armed.keywords.empty() ? messages.invalid : messages.invalidOrKeyword;
    for (int attempt = 0; attempt < kMaxInvalidAnswers; ++attempt) {
        const PromptAnswer answer = ask(prompt);
        if (answer.cancelled)
            return RTCAN;
        const std::string_view text = shared::trimBlanks(answer.text);
        if (text.empty()) {
            if (!(armed.flags & InputFlag::NoNull))
                return enterResult;
            print(invalid);
            continue;
        }
        // The reader may replace this with its own message when it returns Refused; otherwise the
        // invalid message is printed.
        const char* refusal = invalid;
        switch (read(text, refusal)) {
        case Reading::Taken:
            return RTNORM;
        case Reading::Cancelled:
            return RTCAN;
        case Reading::Failed:
            return RTERROR;
        case Reading::Refused:
            print(refusal);
            continue;
        case Reading::NotValue:
            break;
        }
        // m_input carries the result to getInput and getKeyword, and keeps its last value across
        // prompts that return anything else.
        if (const std::string* keyword = armed.keywords.match(text)) {
            m_input = *keyword;
            return RTKWORD;
        }
        if (armed.flags & InputFlag::Arbitrary) {
            m_input = std::string(text);
            return RTKWORD;
        }
        print(invalid);
    }
    return RTERROR;
}

int Editor::getPoint(std::string_view prompt, geom::Point3d& result) {
    return getPointOrCorner(nullptr, prompt, result);
}

int Editor::getPoint(const geom::Point3d& base, std::string_view prompt, geom::Point3d& result) {
    return getPointOrCorner(&base, prompt, result);
}

// A corner is read exactly as a point with a base.
int Editor::getCorner(const geom::Point3d& base, std::string_view prompt, geom::Point3d& result) {
    return getPointOrCorner(&base, prompt, result);
}

// Enter gives RTNONE. A snap that finds nothing is refused with the invalid-point message rather
// than falling through to keywords.
int Editor::getPointOrCorner(const geom::Point3d* base, std::string_view prompt, geom::Point3d& result) {
    static constexpr Messages kMessages{"\nInvalid point.", "\nPoint or option keyword required."};
    return askValue(prompt, takeArmed(), kMessages, RTNONE, [&](std::string_view text, const char*& refusal) {
        geom::Point3d point;
        switch (readPointAnswer(text, base, point)) {
        case PointReading::None:
            return Reading::NotValue;
        case PointReading::SnapMissed:
            refusal = kMessages.invalid;
            return Reading::Refused;
        case PointReading::Point:
            break;
        }
        result = point;
        return Reading::Taken;
    });
}

int Editor::getDistance(std::string_view prompt, double& result) {
    static constexpr Messages kMessages{"\nRequires numeric distance or two points.",
                                        "\nRequires numeric distance, two points, or option keyword."};
    return getMeasure(nullptr, prompt, kMessages, false, result);
}

int Editor::getDistance(const geom::Point3d& base, std::string_view prompt, double& result) {
    static constexpr Messages kMessages{"\nRequires numeric distance or second point.",
                                        "\nRequires numeric distance, second point, or option keyword."};
    return getMeasure(&base, prompt, kMessages, false, result);
}

int Editor::getAngle(std::string_view prompt, double& result) {
    static constexpr Messages kMessages{"\nRequires valid numeric angle or two points.",
                                        "\nRequires valid numeric angle, two points, or option keyword."};
    return getMeasure(nullptr, prompt, kMessages, true, result);
}

int Editor::getAngle(const geom::Point3d& base, std::string_view prompt, double& result) {
    static constexpr Messages kMessages{"\nRequires valid numeric angle or second point.",
                                        "\nRequires valid numeric angle, second point, or option keyword."};
    return getMeasure(&base, prompt, kMessages, true, result);
}

// A typed number is tried before a point, so "5" is a measure of 5, not a point. Without a base, a
// first point leads to a nested prompt for the second one; a cancel there cancels this prompt, and
// any other failure ends it with RTERROR. Example: no base, answers 0,0 then 3,4 give a distance
// of 5.
int Editor::getMeasure(const geom::Point3d* base, std::string_view prompt, const Messages& messages,
                       bool isAngle, double& result) {
    const Armed armed = takeArmed();
    return askValue(prompt, armed, messages, RTNONE, [&](std::string_view text, const char*& refusal) {
        double value = 0;
        geom::Point3d point;
        PointReading reading = PointReading::None;
        if (const std::optional<double> number = readTypedReal(text)) {
            // Typed angles are degrees, normalised into [0, 2π).
            value = isAngle ? geom::normalizeAngle(geom::toRadians(*number)) : *number;
        } else if (reading = readPointAnswer(text, base, point); reading == PointReading::SnapMissed) {
            refusal = messages.invalid;
            return Reading::Refused;
        } else if (reading == PointReading::Point) {
            geom::Point3d from = base ? *base : point;
            geom::Point3d to = point;
            if (!base) {
                // The outer prompt's armed state was already taken into armed, so arming NoNull
                // here only makes the nested prompt ask again on Enter.
                initGet(InputFlag::NoNull);
                const int status = getPoint(from, kSecondPointPrompt, to);
                if (status != RTNORM)
                    return status == RTCAN ? Reading::Cancelled : Reading::Failed;
            }
            // Angles are measured in plan, dropping Z; distances use the full 3-D points.
            value = isAngle ? (to.convert2d() - from.convert2d()).angle() : from.distanceTo(to);
        } else {
            return Reading::NotValue;
        }
        // Angles are directions: only a zero angle can be refused.
        refusal = refusalOf(value, isAngle ? armed.flags & InputFlag::NoZero : armed.flags);
        if (refusal)
            return Reading::Refused;
        result = value;
        return Reading::Taken;
    });
}

// The whole number is read as a double so that the range check runs before the cast: 40000 is
// refused with the range message, and -32768 is taken.
int Editor::getInteger(std::string_view prompt, int& result) {
    static constexpr Messages kMessages{"\nRequires an integer value.",
                                        "\nRequires an integer value or option keyword."};
    const Armed armed = takeArmed();
    return askValue(prompt, armed, kMessages, RTNONE, [&](std::string_view text, const char*& refusal) {
        const std::optional<double> value = readTypedWholeNumber(text);
        if (!value)
            return Reading::NotValue;
        if (*value < kSmallestInteger || *value > kLargestInteger) {
            refusal = "\nRequires an integer between -32768 and 32767.";
            return Reading::Refused;
        }
        // The range test comes before the sign flags, so -40000 under NoNegative gets the range
        // message.
        if ((refusal = refusalOf(*value, armed.flags)))
            return Reading::Refused;
        result = static_cast<int>(*value);
        return Reading::Taken;
    });
}

int Editor::getReal(std::string_view prompt, double& result) {
    static constexpr Messages kMessages{"\nRequires numeric value.",
                                        "\nRequires numeric value or option keyword."};
    const Armed armed = takeArmed();
    return askValue(prompt, armed, kMessages, RTNONE, [&](std::string_view text, const char*& refusal) {
        const std::optional<double> value = readTypedReal(text);
        if (!value)
            return Reading::NotValue;
        if ((refusal = refusalOf(*value, armed.flags)))
            return Reading::Refused;
        result = *value;
        return Reading::Taken;
    });
}

// Armed flags and keywords are discarded and askValue is not used, so NoNull has no effect and
// Enter returns RTNORM with the empty text. Without blanks allowed, the first blank or tab splits
// the answer: "a b c" gives "a" and makes "b c" the next answer. A trailing blank leaves nothing
// to push.
int Editor::getString(bool allowBlanks, std::string_view prompt, std::string& result) {
    takeArmed();
    PromptAnswer answer = ask(prompt);
    if (answer.cancelled)
        return RTCAN;
    if (!allowBlanks) {
        const std::size_t blank = answer.text.find_first_of(" \t");
        if (blank != std::string::npos) {
            std::string rest = answer.text.substr(blank + 1);
            answer.text.resize(blank);
            if (!rest.empty())
                typeAhead(std::move(rest));
        }
    }
    result = std::move(answer.text);
    return RTNORM;
}

// The reader accepts nothing, so every non-empty answer goes straight to keyword matching and
// Arbitrary. RTKWORD becomes RTNORM with the keyword in result. Enter clears result and returns
// RTNONE. Cancel and RTERROR leave result untouched.
int Editor::getKeyword(std::string_view prompt, std::string& result) {
    static constexpr Messages kMessages{"\nInvalid option keyword.", "\nInvalid option keyword."};
    const int status = askValue(prompt, takeArmed(), kMessages, RTNONE,
                                [](std::string_view, const char*&) { return Reading::NotValue; });
    if (status == RTKWORD) {
        result = m_input;
        return RTNORM;
    }
    if (status == RTNONE)
        result.clear();
    return status;
}

// Always RTNORM. When no prompt has returned RTKWORD, the text is empty after a reset or is left
// from an earlier prompt.
int Editor::getInput(std::string& result) const {
    result = m_input;
    return RTNORM;
}

// Enter returns RTERROR here. A point or handle that picks nothing returns RTERROR at once,
// without asking again. A typed point is picked in world coordinates but reported as typed.
// Without a working database, every pick finds nothing.
int Editor::getEntity(std::string_view prompt, ObjectId& entity, geom::Point3d& picked) {
    static constexpr Messages kMessages{"\n*Invalid selection*", "\n*Invalid selection*"};
    Database* db = DocumentManager::instance().workingDatabase();
    const std::string_view shown = prompt.empty() ? std::string_view(kDefaultEntityPrompt) : prompt;
    return askValue(shown, takeArmed(), kMessages, RTERROR, [&](std::string_view text, const char*&) {
        ObjectId found;
        geom::Point3d point;
        if (const std::optional<geom::Point3d> typed = readTypedPoint(text)) {
            point = *typed;
            found = db ? pickEntityAt(*db, toWorld(point)) : ObjectId();
        } else if (const std::optional<Handle> handle = readTypedHandle(text)) {
            found = db ? pickableEntityOf(*db, *handle) : ObjectId();
            point = toUser(middleOf(found));
        } else {
            return Reading::NotValue;
        }
        if (found.isNull())
            return Reading::Failed;
        entity = found;
        picked = point;
        return Reading::Taken;
    });
}

// Every argument is converted before the command is looked up, so one item of an unsupported type
// fails the call with nothing recorded or run. A non-transparent command is refused while another
// is active. A command that passes these checks is recorded before it runs, so it is listed even
// if it then fails.
int Editor::runCommand(const ResBuf* arguments) {
    if (!arguments || arguments->restype != RTSTR || !arguments->resval.rstring)
        return RTERROR;
    const std::string name = arguments->resval.rstring;
    std::deque<std::string> answers;
    for (const ResBuf* rb = arguments->rbnext; rb; rb = rb->rbnext) {
        std::optional<std::string> typed = typedArgument(*rb);
        if (!typed)
            return RTERROR;
        answers.push_back(std::move(*typed));
    }
    CommandStack& commands = CommandStack::instance();
    const Command* command = commands.lookup(name);
    if (!command || (commands.isCommandActive() && !(command->flags & CommandFlag::Transparent)))
        return RTERROR;
    // CMDECHO is recorded as 0 or 1, whatever nonzero value it holds.
    m_commandsFromCode.push_back({name, {answers.begin(), answers.end()}, commandEchoIsOn() ? 1 : 0});
    // A command run from another command's prompt keeps the outer one's answers for later, also
    // when it throws.
    struct Restore {
        std::deque<std::string>& current;
        std::deque<std::string> outer;
        // The destructor overwrites the answers the command left unused with the outer ones, which
        // drops the unused answers; this runs on a normal return and on a throw alike.
        ~Restore() { current = std::move(outer); }
    } restore{m_commandAnswers, std::exchange(m_commandAnswers, std::move(answers))};
    // Once invoked, the outcome the command stack recorded decides the result; a failed command
    // falls through to RTERROR.
    if (commands.invoke(name) != Status::Ok)
        return RTERROR;
    switch (commands.lastOutcome()) {
    case CommandOutcome::Ended:
        return RTNORM;
    case CommandOutcome::Cancelled:
        return RTCAN;
    case CommandOutcome::Failed:
        break;
    }
    return RTERROR;
}

namespace {

// Registered during static initialisation; a host reset calls Editor::reset, which replaces the
// editor with a default one.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "editor",
    .order = 45,
    .reset = [] { Editor::instance().reset(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
