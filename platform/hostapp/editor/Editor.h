#pragma once
// The editor's prompts: points, corners, distances, angles, whole and real numbers, texts,
// keywords and entity picks, each answered by the next item of the one ordered input stream. A
// prompt prints its text on the command line, reads the typed answer and returns the host's
// result code: RTNORM for a value, RTNONE for Enter, RTKWORD for a keyword or arbitrary text (read
// it with getInput), RTCAN for a cancel, RTERROR when the prompt gives up. Invalid answers print
// the host's message and ask again, at most kMaxInvalidAnswers times in a row. An exhausted stream,
// and an item no prompt takes (a dialog action, a directive: it stays in the stream), answer cancel.
// Answer forms are listed in host/cadhost/README.md. Points are in the current user coordinate
// system, as typed.

#include "cad/ObjectId.h"
#include "cad/ResBuf.h"
#include "geom/Point3d.h"
#include "hostapp/editor/KeywordList.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The flags a program arms before a prompt, combined with |; the host's values. Other bits are
// accepted and have no effect.
namespace InputFlag {
inline constexpr int NoNull = 1;      // Enter is refused: the prompt asks again
inline constexpr int NoZero = 2;      // a zero number or distance is refused
inline constexpr int NoNegative = 4;  // a negative number or distance is refused
inline constexpr int Arbitrary = 128; // any text that is not a value is taken (RTKWORD)
} // namespace InputFlag

// One answer as a prompt takes it.
struct PromptAnswer {
    // Escape, the end of the input, or an item that is not typed text.
    bool cancelled = false;
    // What was typed, as it was typed; empty for Enter.
    std::string text;
    // Given by the program that runs the command (Editor::runCommand), not typed by the user.
    bool fromProgram = false;
};

class Editor {
public:
    static constexpr int kMaxInvalidAnswers = 20;

    static Editor& instance();

    // Arms keywords (blank-separated, see KeywordList) and flags for the next prompt only.
    void initGet(int flags, std::string_view keywords = {});

    int getPoint(std::string_view prompt, geom::Point3d& result);
    // The base point draws a rubber band for a user; typed answers do not depend on it.
    int getPoint(const geom::Point3d& base, std::string_view prompt, geom::Point3d& result);
    int getCorner(const geom::Point3d& base, std::string_view prompt, geom::Point3d& result);
    // A number, or a point: its distance from the base point, or, without one, from the first
    // point to a second one asked for next.
    int getDistance(std::string_view prompt, double& result);
    int getDistance(const geom::Point3d& base, std::string_view prompt, double& result);
    // A number of degrees, or a point giving the direction from the base point (without one, from
    // the first point to a second one); radians in [0, 2pi), counter-clockwise from the X axis.
    int getAngle(std::string_view prompt, double& result);
    int getAngle(const geom::Point3d& base, std::string_view prompt, double& result);
    // A whole number from -32768 to 32767.
    int getInteger(std::string_view prompt, int& result);
    int getReal(std::string_view prompt, double& result);
    // A text; Enter gives the empty text (RTNORM). Without blanks allowed a blank ends the answer,
    // as on the host's keyboard, and what follows it on the line is the next answer.
    int getString(bool allowBlanks, std::string_view prompt, std::string& result);
    // One of the armed keywords (RTNORM, the keyword as armed), or with Arbitrary any text; Enter
    // gives RTNONE and the empty text.
    int getKeyword(std::string_view prompt, std::string& result);
    // The keyword (as armed) or the arbitrary text of the last prompt that returned RTKWORD.
    int getInput(std::string& result) const;
    // Picks one entity (see EntityPicking.h) by a point or by "#handle"; the picked point in user
    // coordinates (for a handle, the middle of the entity's extents). RTERROR when the pick finds
    // nothing and for Enter, as the host's pick does. An empty prompt prints "\nSelect object: ".
    int getEntity(std::string_view prompt, ObjectId& entity, geom::Point3d& picked);

    // Runs a command with its answers: the chain's first text names the command, and the further
    // items (texts, 2-D and 3-D points, reals, shorts, longs and entity names, picked by their handles)
    // answer its prompts in order before
    // the input stream does; answers the command leaves are dropped. While CMDECHO is 0 the
    // prompts that these answers take are not printed. How the command ended: RTNORM, RTCAN when
    // its last prompt was cancelled, RTERROR when it failed; RTERROR too, with nothing run, for an
    // empty chain, an item of another type, an unknown command or one that cannot start now.
    int runCommand(const ResBuf* arguments);
    // Every command runCommand started, in order: its name, its answers as typed and CMDECHO at
    // the time (so a caller that switches echo off around it can be seen to have done so).
    struct CommandFromCode {
        std::string name;
        std::vector<std::string> answers;
        int cmdecho = 1;
        bool operator==(const CommandFromCode&) const = default;
    };
    const std::vector<CommandFromCode>& commandsFromCode() const { return m_commandsFromCode; }
    void clearCommandsFromCode() { m_commandsFromCode.clear(); }

    // Prints the prompt and takes the next answer: for the prompts here and for selection.
    PromptAnswer ask(std::string_view prompt);
    // Makes the text the next answer, ahead of the rest of the input the last answer came from.
    void typeAhead(std::string text);

    // Forgets the armed keywords and flags, the last keyword input, the answers of a command run from
    // code and the list of those commands, as a fresh host starts.
    void reset() { *this = Editor(); }

private:
    PromptAnswer takeAnswer(std::string_view prompt);
    struct Armed {
        int flags = 0;
        KeywordList keywords;
    };
    enum class Reading { Taken, Refused, NotValue, Cancelled, Failed };
    struct Messages {
        const char* invalid;
        const char* invalidOrKeyword;
    };
    // Asks until an answer settles it: Enter gives enterResult (or, with NoNull, asks again);
    // `read` takes the text as the prompt's value, or refuses it with a message; then come the
    // armed keywords and arbitrary text; anything else prints the invalid message and asks again.
    template <class Read>
    int askValue(std::string_view prompt, const Armed& armed, const Messages& messages, int enterResult,
                 Read read);

    Editor() = default;
    Armed takeArmed();
    // A point, or a corner; the base point (null without one) is the point snaps measure from.
    int getPointOrCorner(const geom::Point3d* base, std::string_view prompt, geom::Point3d& result);
    // A distance or an angle: a typed number, or measured from the base point (without one, from
    // a first point to a second one asked for) to a typed point.
    int getMeasure(const geom::Point3d* base, std::string_view prompt, const Messages& messages, bool isAngle,
                   double& result);

    Armed m_armed;
    std::string m_input;
    // Answers of the command that runCommand runs; they come before the input stream.
    std::deque<std::string> m_commandAnswers;
    std::vector<CommandFromCode> m_commandsFromCode;
    bool m_lastFromCommand = false;
};

} // namespace cad
