// FSsget's single picks and typed answers: one entity tested against a type list and an
// application, or against a filter list, and one text.

#include "toolkit/FSsget.h"

#include "cad/DbObject.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/Editor.h"
#include "shared/CommandLine.h"
#include "toolkit/KQRbList.h"
#include "toolkit/KQT.h"

namespace {

const char* const kWrongPick = "\n选择不正确！";
const char* const kEmptyText = "\n输入错误,请重新输入";
// The keyword that ends a pick or a text prompt.
const char* const kEndKeyword = "E";

bool isAnyTypeOrApp(const std::string& text) {
    return text.empty() || text == "*";
}

// An entry of a type list against a DXF name, byte for byte: "*X" takes names ending in X, "X*"
// (with no other star) names beginning with X, anything else the name itself.
bool entryMatches(const std::string& entry, const std::string& name) {
    if (!entry.empty() && entry.front() == '*')
        return name.ends_with(std::string_view(entry).substr(1));
    if (!entry.empty() && entry.find('*') == entry.size() - 1)
        return name.starts_with(std::string_view(entry).substr(0, entry.size() - 1));
    return entry == name;
}

bool typeListMatches(const std::string& types, cad::ObjectId id) {
    if (isAnyTypeOrApp(types))
        return true;
    KQRbList list(id);
    std::string name;
    list.GetNodeValue(cad::dxf::kStart, name);
    cad::StringArray entries;
    KQT::Str2Arr(types, ",", entries);
    for (const std::string& entry : entries)
        if (entryMatches(entry, name))
            return true;
    return false;
}

// A group-0 item of a filter list against a DXF name: the same text, or, for a text holding "*",
// the part after its first "*" found anywhere in the name.
bool filterNamesType(const cad::ResBuf* filter, const std::string& name) {
    for (const cad::ResBuf* item = filter; item; item = item->rbnext) {
        if (item->restype != cad::dxf::kStart || !item->resval.rstring)
            continue;
        const std::string text = item->resval.rstring;
        const std::size_t star = text.find('*');
        if (text == name ||
            (star != std::string::npos && name.find(text.substr(star + 1)) != std::string::npos))
            return true;
    }
    return false;
}

// The DXF name of the entity's list, which must come second, right after the entity's name.
bool filterAccepts(const cad::ResBuf* filter, cad::ObjectId id) {
    cad::ObjectPtr<cad::DbObject> object(id, cad::OpenMode::ForRead);
    const cad::ResBufPtr list(object ? object->entityList() : nullptr);
    const cad::ResBuf* type = list ? list->rbnext : nullptr;
    return type && type->restype == cad::dxf::kStart && type->resval.rstring &&
           filterNamesType(filter, type->resval.rstring);
}

// How a pick attempt ends the loop, or that it asks again.
enum class PickOutcome { Picked, Ended, Again };

PickOutcome pickOnce(const std::string& prompt, bool retryMissed, cad::ObjectId& picked,
                     geom::Point3d& point) {
    cad::Editor& editor = cad::Editor::instance();
    editor.initGet(0, kEndKeyword);
    const int status = editor.getEntity(prompt, picked, point);
    if (status == cad::RTCAN || status == cad::RTKWORD)
        return PickOutcome::Ended;
    if (status == cad::RTERROR)
        return retryMissed ? PickOutcome::Again : PickOutcome::Ended;
    return status == cad::RTNORM ? PickOutcome::Picked : PickOutcome::Again;
}

} // namespace

bool FSsget::GetOneEnt(const std::string& prompt, const std::string& types, const std::string& app,
                       cad::ObjectId& id, geom::Point3d& pt, bool retryMissed) {
    for (;;) {
        cad::ObjectId picked;
        geom::Point3d point;
        const PickOutcome outcome = pickOnce(prompt, retryMissed, picked, point);
        pt = point;
        if (outcome == PickOutcome::Ended)
            return false;
        if (outcome == PickOutcome::Again)
            continue;
        if (typeListMatches(types, picked) && (isAnyTypeOrApp(app) || KQT::ifXData(picked, app))) {
            id = picked;
            return true;
        }
        shared::CommandLine::instance().print(kWrongPick);
    }
}

bool FSsget::GetOneEnt(const std::string& prompt, const std::string& types, const std::string& app,
                       cad::ObjectId& id, bool retryMissed) {
    geom::Point3d scratch;
    return GetOneEnt(prompt, types, app, id, scratch, retryMissed);
}

cad::ObjectId FSsget::SelectObject(const cad::ResBuf* filter, const std::string& prompt, geom::Point3d& pt,
                                   bool retryMissed) {
    for (;;) {
        cad::ObjectId picked;
        geom::Point3d point;
        const PickOutcome outcome = pickOnce(prompt, retryMissed, picked, point);
        if (outcome == PickOutcome::Ended)
            return {};
        if (outcome == PickOutcome::Again)
            continue;
        if (filterAccepts(filter, picked)) {
            pt = point;
            return picked;
        }
        shared::CommandLine::instance().print(kWrongPick);
    }
}

// The answer is taken whole: the host's fixed answer buffer is not copied.
bool FSsget::Getstr(const std::string& prompt, std::string& text, const std::string&) {
    cad::Editor& editor = cad::Editor::instance();
    for (;;) {
        editor.initGet(0, kEndKeyword);
        std::string answer;
        const int status = editor.getString(false, prompt, answer);
        if (status == cad::RTCAN || status == cad::RTKWORD || status == cad::RTERROR)
            return false;
        if (status != cad::RTNORM)
            continue;
        if (!answer.empty()) {
            text = answer;
            return true;
        }
        shared::CommandLine::instance().print(kEmptyText);
    }
}
