/*
 * Builds the text form of each built-in table on its first call and keeps it in a function-local
 * static, so every later call returns a reference to the same string for the rest of the program.
 * Each default is a list of records passed to textForm, which joins them into one string; for
 * example, {{"KBG", "KBG16"}, {"DG", "DG20"}} becomes "KBG;KBG16;|DG;DG20;|".
 */
#include "config/BuiltInDefaults.h"

#include <initializer_list>
#include <string_view>

namespace lunmar::config {
namespace {

using Record = std::initializer_list<std::string_view>;

// Every field followed by ";", every record by "|": the arrays' own text form.
std::string textForm(std::initializer_list<Record> records) {
    // Records and fields are written in list order, and nothing is escaped, so no field may itself
    // contain ";" or "|".
    std::string text;
    for (const Record& record : records) {
        // An empty field still adds its ";", so the field count stays visible: {"A", ""} gives
        // "A;;|".
        for (std::string_view field : record)
            text.append(field).append(";");
        // A record with no fields would still add a bare "|".
        text.append("|");
    }
    return text;
}

} // namespace

// Five fields per record, in the order the system-layer record reads them: name, abbreviation,
// layer, colour number, linetype.
const std::string& defaultSystemLayers() {
    // The layer names are the product's own: rows 9 and 10 both start with "08", and from row 10 on
    // there is no "-" after the number.
    static const std::string text = textForm({
        {"室外管路系统", "CPS", "00-桥架管路", "1", "Continuous"},
        {"综合布线系统", "PDS", "01-综合布线系统", "2", "Continuous"},
        {"有线电视系统", "CATV", "02-有线电视系统", "7", "Continuous"},
        {"广播系统", "PAS", "03-广播系统", "5", "Continuous"},
        {"安全防范系统", "SAS", "04-安防监控", "40", "Continuous"},
        {"一卡通系统", "ICS", "05-智能一卡通", "3", "Continuous"},
        {"会议系统", "MAS", "06-多媒体会议", "150", "Continuous"},
        {"医院呼叫系统", "HCS", "07-病房呼叫", "172", "Continuous"},
        {"排队叫号系统", "LED", "08-排队叫号", "6", "Continuous"},
        {"防雷接地系统", "TNS", "08防雷接地系统", "7", "Continuous"},
        {"UPS系统", "UPS", "09UPS系统", "7", "Continuous"},
        {"多媒体系统", "PSS", "10多媒体系统", "7", "Continuous"},
        {"BA系统", "BAS", "12KQBA系统", "7", "Continuous"},
        {"小区对讲系统", "TCS", "14小区对讲系统", "7", "Continuous"},
        {"公共部分", "WWW", "16公共部分", "7", "Continuous"},
        {"其他", "OTH", "18其他", "7", "Continuous"},
    });
    // The reference stays valid after return because it names the static, which lives until the
    // program ends.
    return text;
}

// Two fields per record: the code that Getfsname looks up, then its description.
const std::string& defaultLayingMethods() {
    // "敷敷设" and the blank before "要" are the product's texts, kept as users know them.
    static const std::string text = textForm({
        {"ACC", "暗敷设在不能进人的吊顶内"},
        {"ACE", "在能进人的吊顶内敷设"},
        {"AL", "铝皮线卡敷设"},
        {"BC", "暗敷设在梁内"},
        {"BE", "沿屋架或跨屋架敷设"},
        {"CC", "暗敷设在顶板内"},
        {"CE", "沿顶棚面或顶板面敷设"},
        {"CLC", "暗敷设在柱内"},
        {"CLE", "沿柱或跨柱敷设"},
        {"CP", "穿金属软管/蛇皮管敷设"},
        {"CT", "用电缆桥架或托盘敷敷设"},
        {"FC", "暗敷设在地面内"},
        {"FPC", "穿聚氯乙烯半硬质管敷设"},
        {"K", "用瓷瓶或瓷柱敷设"},
        {"KPC", "穿聚氯乙烯波纹管敷设"},
        {"MR", "用钢线槽敷设"},
        {"PC", "穿聚氯乙烯硬质管敷设"},
        {"PCL", "用塑料夹敷设"},
        {"PL", "用瓷夹(阻燃半硬聚乙烯管敷设)敷设"},
        {"PR", "用塑料线槽敷设"},
        {"QR", "铝合金线槽敷设"},
        {"RC", "穿水煤气管敷设"},
        {"SC", "穿焊接钢管敷设"},
        {"SCE", "在吊顶内敷设 要穿金属管"},
        {"SR", "沿钢索敷设"},
        {"TC", "穿电线管敷设"},
        {"WC", "暗敷设在墙内"},
        {"WE", "沿墙面敷设"},
    });
    return text;
}

const std::string& defaultConduits() {
    // Types repeat across rows on purpose: one row per size, so "KBG" appears three times.
    static const std::string text = textForm({
        {"KBG", "KBG16"},
        {"KBG", "KBG20"},
        {"KBG", "KBG25"},
        {"DG", "DG20"},
        {"DG", "DG25"},
        {"PVC", "PVC16"},
        {"PVC", "PVC20"},
        {"PVC", "PVC25"},
    });
    return text;
}

// The first field is the kind number, the third "1" for shown, the fourth the column width; both
// room-data items come first with width 80.
const std::string& defaultRoomItems() {
    static const std::string text = textForm({
        {"0", "楼层&编号", "1", "80"},
        {"0", "房间名称", "1", "80"},
        {"1", "语音点", "1", "30"},
        {"1", "外网点", "1", "30"},
        {"1", "内网点", "1", "30"},
        {"1", "数据点1", "1", "50"},
        {"1", "数据点2", "1", "50"},
        {"1", "数据点3", "1", "50"},
        {"2", "其他电话点", "1", "50"},
        {"3", "广播点", "1", "50"},
        {"4", "报警点", "1", "50"},
        {"4", "双鉴", "1", "50"},
        {"4", "三鉴", "1", "50"},
        {"4", "红外对射", "1", "50"},
    });
    return text;
}

// Only this default starts with pieces outside textForm, giving
// "宋体0.8|1000|1|序号;ID;0;1500;1;0;|..." with each header piece followed by "|" and no ";".
const std::string& defaultCountTableLayout() {
    // The header pieces are bare values followed by "|"; the widths are written as integers here,
    // and with six decimals once the layout is saved again.
    static const std::string text =
        "宋体0.8|1000|1|" + textForm({
                                {"序号", "ID", "0", "1500", "1", "0"},
                                {"图例", "BLK", "0", "1800", "1", "1"},
                                {"块名称", "BLKNAME", "0", "5000", "1", "0"},
                                {"单位", "UNIT", "0", "2000", "1", "0"},
                                {"数量", "NUM", "0", "2000", "1", "0"},
                                {"安装方式", "SMODE", "0", "10000", "1", "0"},
                                {"配线及配管说明", "PNOTE", "0", "20000", "1", "0"},
                                {"管线敷设方式", "PMODE", "0", "3500", "1", "0"},
                            });
    return text;
}

} // namespace lunmar::config
