/*
 * Builds an XML spreadsheet workbook as a list of lines in memory and writes it in one go. doit
 * clears the lines and adds the fixed header from dotitle, one worksheet per named sheet from
 * dosheet, and the closing tag. It then joins the lines with CR LF, encodes them as GB2312 and
 * replaces the file at path. WrtietoExcelxml fills a writer with the sheets, runs it and opens the
 * file, or on failure shows an error and fails the current command.
 */
#include "services/FExcelXml.h"

#include "hostapp/session/CommandStack.h"
#include "office/OutputFolder.h"
#include "office/XmlCharset.h"
#include "os/Files.h"
#include "os/NumberText.h"
#include "services/CExcelWriter.h"
#include "toolkit/KQT.h"
#include "ui/MessageBox.h"

namespace {

// Each namespace keeps its double quotes, so appending it after "xmlns=" yields a quoted
// attribute.
const std::string kSpreadsheetNs = "\"urn:schemas-microsoft-com:office:spreadsheet\"";
const std::string kOfficeNs = "\"urn:schemas-microsoft-com:office:office\"";
const std::string kExcelNs = "\"urn:schemas-microsoft-com:office:excel\"";
const std::string kHtmlNs = "\"http://www.w3.org/TR/REC-html40\"";

// Text for a line of XML: the markup characters become entities (">" too, so "]]>" cannot occur),
// the double quote as well inside an attribute, and control characters that XML 1.0 cannot carry
// in any form are dropped.
std::string xmlEscaped(const std::string& text, bool inAttribute) {
    std::string out;
    out.reserve(text.size());
    // Bytes 0x80 and up pass through because the test is on unsigned char, so multibyte text is
    // kept. For example, "a<b" becomes "a&lt;b", and a 0x01 byte is dropped.
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"' && inAttribute)
            out += "&quot;";
        else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            out += c;
    }
    return out;
}

std::string cellLine(const CKQExcelCellData& cell) {
    // Type 0 writes escaped text and type 1 an integer typed Number. Type 2 passes the double
    // through os::formatFixed with 6 but types it String, so the sheet holds it as text; any other
    // type gives an empty line.
    switch (cell.type) {
    case 0:
        return "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">" + xmlEscaped(cell.text, false) +
               "</Data></Cell>";
    case 1:
        return "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"Number\">" + KQT::int2str(cell.ivalue) +
               "</Data></Cell>";
    case 2:
        return "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">" + os::formatFixed(cell.dvalue, 6) +
               "</Data></Cell>";
    default:
        return {};
    }
}

// The document as the file holds it: every line followed by CR LF, line breaks inside a line
// written as CR LF too, as a text-mode write does.
std::string fileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Example: "a\nb" becomes "a\r\nb\r\n".
        for (char c : line) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

void FExcelXml::addlinestr(const std::string& line) {
    lines.push_back(line);
}

void FExcelXml::dotitle() {
    addlinestr("<?xml version=\"1.0\"  encoding=\"GB2312\"?>");
    addlinestr("<?mso-application progid=\"Excel.Sheet\"?>");
    addlinestr("<Workbook xmlns=" + kSpreadsheetNs);
    addlinestr("xmlns:o=" + kOfficeNs);
    addlinestr("xmlns:x=" + kExcelNs);
    addlinestr("xmlns:ss=" + kSpreadsheetNs);
    addlinestr("xmlns:html=" + kHtmlNs + ">");
    addlinestr("<DocumentProperties xmlns=" + kOfficeNs + ">");
    addlinestr("<Author>KORVA</Author>");
    addlinestr("<LastAuthor>KORVA</LastAuthor>");
    addlinestr("<Created>2010-02-22T05:01:10Z</Created>");
    addlinestr("<Company>KORVA</Company>");
    addlinestr("<Version>11.5606</Version>");
    addlinestr("</DocumentProperties>");
    addlinestr("<ExcelWorkbook xmlns=" + kExcelNs + ">");
    addlinestr("<WindowHeight>11820</WindowHeight>");
    addlinestr("<WindowWidth>21435</WindowWidth>");
    addlinestr("<WindowTopX>0</WindowTopX>");
    addlinestr("<WindowTopY>105</WindowTopY>");
    addlinestr("<ProtectStructure>False</ProtectStructure>");
    addlinestr("<ProtectWindows>False</ProtectWindows>");
    addlinestr("</ExcelWorkbook>");
    addlinestr("<Styles>");
    addlinestr("<Style ss:ID=\"Default\" ss:Name=\"Normal\">");
    addlinestr("<Alignment ss:Vertical=\"Center\"/>");
    addlinestr("<Borders/>");
    addlinestr("<Font ss:FontName=\"宋体\" x:CharSet=\"134\" ss:Size=\"12\"/>");
    addlinestr("<Interior/>");
    addlinestr("<NumberFormat/>");
    addlinestr("<Protection/>");
    addlinestr("</Style>");
    addlinestr("<Style ss:ID=\"s21\">");
    addlinestr("<Borders>");
    // Style s21, used by every cell, draws a thin black border on all four sides.
    for (const char* position : {"Bottom", "Left", "Right", "Top"})
        addlinestr(std::string("<Border ss:Position=\"") + position +
                   "\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" ss:Color=\"#000000\"/>");
    addlinestr("</Borders>");
    addlinestr("</Style>");
    addlinestr("</Styles>");
}

void FExcelXml::dosheet(const CKQExcelData& sheet, int selected) {
    // The first row fixes the column count: longer rows are cut to it, and a sheet without rows
    // declares 0 columns.
    const std::size_t columns = sheet.rows.empty() ? 0 : sheet.rows.front().size();
    addlinestr("<Worksheet ss:Name=\"" + xmlEscaped(sheet.name, true) + "\">");
    addlinestr("<Table ss:ExpandedColumnCount=\"" + std::to_string(columns) + "\" ss:ExpandedRowCount=\"" +
               std::to_string(sheet.rows.size()) +
               "\" x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultColumnWidth=\"54\" "
               "ss:DefaultRowHeight=\"14.25\">");
    for (const auto& row : sheet.rows) {
        addlinestr("<Row>");
        // A row shorter than the first is written with the cells it has.
        for (std::size_t j = 0; j < columns && j < row.size(); ++j)
            addlinestr(cellLine(row[j]));
        addlinestr("</Row>");
    }
    addlinestr("</Table>");
    addlinestr("<WorksheetOptions xmlns=" + kExcelNs + ">");
    addlinestr("<Unsynced/>");
    // Only the first sheet can be marked selected, and only when it has a name, since unnamed
    // sheets are skipped in doit.
    if (selected)
        addlinestr("<Selected/>");
    addlinestr("<ProtectObjects>False</ProtectObjects>");
    addlinestr("<ProtectScenarios>False</ProtectScenarios>");
    addlinestr("</WorksheetOptions>");
    addlinestr("</Worksheet>");
}

bool FExcelXml::doit() {
    lines.clear();
    dotitle();
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (!sheets[i].name.empty())
            dosheet(sheets[i], i == 0);
    addlinestr("</Workbook>");

    // Written beside the old file and renamed over it, so a failed write leaves no half document.
    const auto encoded = office::encodeXmlText(fileText(lines), "GB2312");
    // An empty result from encoding gives false without writing.
    return encoded && os::replaceFile(path, *encoded);
}

void WrtietoExcelxml(const std::vector<CKQExcelData>& sheets) {
    FExcelXml writer;
    writer.sheets = sheets;
    // The file always goes to the same name under office::outputPath, so each run replaces the
    // last one.
    writer.path = office::outputPath("mmm.xls");
    if (!writer.doit()) {
        ui::messageBox("写入文件" + writer.path + "失败!", {}, ui::Buttons::Ok, ui::Icon::Error);
        // On failure the user sees the path in an error box and the running command is marked
        // failed; the file is not opened.
        cad::CommandStack::instance().failCommand();
        return;
    }
    openxlsfile(writer.path);
}
