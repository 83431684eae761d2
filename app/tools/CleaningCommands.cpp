#include "app/tools/CleaningCommands.h"

#include "toolkit/CKQBlkAtt.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"
#include "toolkit/VYKMTXT.h"

#include "hostapp/editor/Editor.h"

namespace {

// The text prefixes KQclearTZTXT offers, kept while the module is loaded.
std::string& rememberedPrefixes() {
    static std::string prefixes = "M,FM";
    return prefixes;
}

// The prefix "*" takes every text; any other one a longer text that begins with it.
bool deletesText(const std::string& text, const cad::StringArray& prefixes) {
    for (const std::string& prefix : prefixes)
        if (prefix == "*" || (text.size() > prefix.size() && text.starts_with(prefix)))
            return true;
    return false;
}

// The entities of the types the user selects, without a prompt of the command's own.
cad::ObjectIdArray selected(const std::string& types) {
    FSsget selection;
    cad::ObjectIdArray ids;
    selection.Getss("", types, "", ids);
    return ids;
}

} // namespace

void KQSBL() {
    FSsget selection;
    cad::ObjectIdArray ids;
    if (!selection.GetBLKss("请选择要修改图层的图块", "", ids))
        return;
    for (cad::ObjectId reference : ids)
        KQLayer::SetblkEntLayer(reference, cad::ObjectId());
}

void KQcBATT() {
    for (cad::ObjectId reference : selected("INSERT"))
        KQT::DelObj(CKQBlkAtt::GetAllAttrib(reference));
}

void KQcATT() {
    KQT::DelObj(selected("ATTDEF"));
}

void KQQLBZ() {
    KQT::DelObj(selected("TCH_DIMENSION*,DIMENSION"));
}

void KQclearTZTXT() {
    std::string answer;
    if (cad::Editor::instance().getString(
            true, "\n请选择要删除的字的前缀,*表示所有<" + rememberedPrefixes() + ">: ", answer) !=
        cad::RTNORM)
        return;
    if (!answer.empty())
        rememberedPrefixes() = answer;
    cad::StringArray prefixes;
    KQT::Str2Arr(rememberedPrefixes(), ",", prefixes);
    for (cad::ObjectId text : selected("*TEXT"))
        if (deletesText(VYKMTXT(text).Getuntext(), prefixes))
            KQT::DelObj(text);
}
