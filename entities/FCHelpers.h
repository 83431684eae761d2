#pragma once
// Small helpers the entity families of Pardel share: restoring the resource module after a
// dialog, appending an entity to model space, the module's folders, the entity families' settings in
// the small-settings file, and number texts. None of them keeps state.

#include "toolkit/RecordSettings.h"

#include "cad/ObjectId.h"
#include "cad/Status.h"
#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace cad {
class Entity;
}

// Makes the resource module that was current before the caller's push current again; NotApplicable
// when nothing was pushed.
cad::Status PopResourceHandle();

// Appends the new entity to model space of the working drawing, then closes the record and the
// entity. Ok when the entity received an id (written to `id`), NotInDatabase when it did not. When
// the block table or model space does not open, that status comes back at once and the entity is
// left open and unappended (NoDatabase without a working drawing); `id` is null then.
cad::Status AppendToModelSpace(cad::Entity* entity, cad::ObjectId& id);

// The folder of the module's own file, ending in "//".
std::string FCPathArx();
// The application folder, which holds the module's folder; ends in "/".
std::string FCPathApp();
// The project folder: the application folder followed by the first line of its "Project.rar",
// ending in "/". The application folder itself when the pointer is missing, its first line empty,
// or the line names a folder outside the application folder (an absolute path or one that climbs
// out with ".."; refused with a message on the command line).
std::string FCPathPrj();
// Makes FCPathArx answer with this folder instead of the module's own (tests run against a scratch
// installation); an empty text gives the module's own folder back.
void FCOverrideModuleFolder(const std::string& folder);

// The entity families' settings in the small-settings file, by section and key. ReadSetting gives the
// stored text; a missing or empty key gets the default written there and returned.
std::string ReadSetting(const std::string& def, const std::string& key, const std::string& section);
void WriteSetting(const std::string& value, const std::string& key, const std::string& section);
// With six decimals.
void WriteSettingDouble(double value, const std::string& key, const std::string& section);
void WriteSettingInt(int value, const std::string& key, const std::string& section);
// "1" or "0".
void WriteSettingBool(bool flag, const std::string& key, const std::string& section);

// One section of those settings, where a declared record reads its defaults and writes them back.
class FCSettingsSection : public trelmo::SettingsSection {
public:
    explicit FCSettingsSection(std::string section) : m_section(std::move(section)) {}
    std::string read(const std::string& fallback, const std::string& key) override {
        return ReadSetting(fallback, key, m_section);
    }
    void write(const std::string& value, const std::string& key) override {
        WriteSetting(value, key, m_section);
    }

private:
    std::string m_section;
};

// Fixed point with 0 to 6 decimals, halves away from zero; any other count gives "".
std::string DoubleToStr(double value, int decimals);
std::string IntToStr(int value);

// A printf format written in the code. It can only be made from a string literal, so text from
// outside (a file, a drawing, the user) never becomes a format.
class FCFormat {
public:
    template <std::size_t N> consteval FCFormat(const char (&text)[N]) : m_text(text) {}
    const char* text() const { return m_text; }

private:
    const char* m_text;
};

// printf formatting in the C locale whatever the process locale is.
std::string FCFormatText(const char* format, ...);

// The formatted text. Values are numbers, characters or C strings only.
template <class... Args>
requires((std::is_arithmetic_v<Args> || std::is_pointer_v<Args>)&&...) std::string
    FormatString(FCFormat format, Args... args) {
    return FCFormatText(format.text(), args...);
}

// Which way a path p0 -> p1 -> p2 turns at p1: 2 when it runs straight through p1 (within the
// tolerance, in radians), else 1 or 0 by the sign of the difference of the plan angles p0 -> p1 and
// p2 -> p1.
int TurnSide(const geom::Point3d& p0, const geom::Point3d& p1, const geom::Point3d& p2, double tolerance);

// Appends to `pieces` (not emptied first) every piece of the text between separators, a final
// separator implied; empty pieces are kept, so the empty text gives one empty piece.
void SplitText(const std::string& text, const std::string& separator, cad::StringArray& pieces);
