/*
 * Assembles a minimal word-processing package of three XML parts (content types, package
 * relationships and the main document) and zips them in memory before writing the target file.
 * Each part is a pugixml document started by declared() and serialised raw as UTF-8 by xmlText.
 * zipParts gives the archive's bytes only after libzip has closed the archive into a kept
 * in-memory source, so writeDocx touches the file only once a complete package exists.
 */
#include "office/DocxWriter.h"

#include "os/Files.h"

#include <pugixml.hpp>
#include <zip.h>

#include <memory>
#include <sstream>

namespace office {

namespace {

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

std::string xmlText(const pugi::xml_document& document) {
    std::ostringstream out;
    // format_raw adds no indentation or line breaks, so the only whitespace in a part is what its
    // texts hold.
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_document declared() {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    return document;
}

// The override gives word/document.xml the document or, with asTemplate, the template main content
// type; the other two parts take the rels and xml defaults by extension.
std::string contentTypes(bool asTemplate) {
    pugi::xml_document document = declared();
    pugi::xml_node types = document.append_child("Types");
    types.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    pugi::xml_node rels = types.append_child("Default");
    rels.append_attribute("Extension") = "rels";
    rels.append_attribute("ContentType") = "application/vnd.openxmlformats-package.relationships+xml";
    pugi::xml_node xml = types.append_child("Default");
    xml.append_attribute("Extension") = "xml";
    xml.append_attribute("ContentType") = "application/xml";
    pugi::xml_node main = types.append_child("Override");
    main.append_attribute("PartName") = "/word/document.xml";
    main.append_attribute("ContentType") =
        asTemplate ? "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"
                   : "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
    return xmlText(document);
}

// The single relationship rId1 points the package at word/document.xml as its office document.
std::string packageRelationships() {
    pugi::xml_document document = declared();
    pugi::xml_node relationships = document.append_child("Relationships");
    relationships.append_attribute("xmlns") = kPackageRelationships;
    pugi::xml_node main = relationships.append_child("Relationship");
    main.append_attribute("Id") = "rId1";
    main.append_attribute("Type") = kOfficeDocument;
    main.append_attribute("Target") = "word/document.xml";
    return xmlText(document);
}

std::string documentPart(const std::vector<std::string>& paragraphs) {
    pugi::xml_document document = declared();
    pugi::xml_node root = document.append_child("w:document");
    root.append_attribute("xmlns:w") = kMainNamespace;
    pugi::xml_node body = root.append_child("w:body");
    for (const std::string& text : paragraphs) {
        pugi::xml_node paragraph = body.append_child("w:p");
        // An empty text still gets its w:p, so blank lines stay as empty paragraphs; only the run
        // is left out.
        if (text.empty())
            continue;
        // Leading and trailing blanks belong to the text: the reader is told to keep them.
        pugi::xml_node run = paragraph.append_child("w:r").append_child("w:t");
        run.append_attribute("xml:space") = "preserve";
        run.text().set(text.c_str());
    }
    return xmlText(document);
}

struct ZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The package as the bytes of a zip built in memory; nothing when the library fails.
bool zipParts(const std::vector<std::pair<std::string, std::string>>& parts, std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // A growable buffer source that starts empty; the error record serves only this call and is
    // released right after.
    std::unique_ptr<zip_source_t, ZipSourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!buffer)
        return false;
    zip_source_keep(buffer.get()); // the archive's close releases its reference, not ours
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    if (!archive) {
        // The reference kept above is still ours on this path and is given back here, before the
        // unique_ptr drops the last one.
        zip_source_free(buffer.get());
        return false;
    }
    for (const auto& [name, content] : parts) {
        // The content is referenced, not copied (freep 0), and libzip reads it during zip_close,
        // so parts must stay alive until then.
        zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!data || zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(data);
            zip_discard(archive);
            return false;
        }
    }
    // zip_close writes the whole archive into the buffer source; only after it succeeds does the
    // source hold the finished bytes.
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so it is discarded here.
        zip_discard(archive);
        return false;
    }
    zip_stat_t stat;
    // The kept reference lets the source be statted and read after the archive is gone; its size
    // is the length of the whole zip.
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    // A short read counts as failure, so the bytes are meaningful only on true.
    return read == static_cast<zip_int64_t>(stat.size);
}

} // namespace

Outcome writeDocx(const std::vector<std::string>& paragraphs, bool asTemplate, const std::string& path) {
    std::string bytes;
    // A package that cannot be built is reported before the file is touched, so an existing file
    // at the path stays as it was.
    if (!zipParts({{"[Content_Types].xml", contentTypes(asTemplate)},
                   {"_rels/.rels", packageRelationships()},
                   {"word/document.xml", documentPart(paragraphs)}},
                  bytes))
        return Outcome::failure("The document " + path + " cannot be put together.");
    if (!os::replaceFile(path, bytes))
        return Outcome::failure("The file " + path + " cannot be written.");
    return Outcome::success();
}

} // namespace office
