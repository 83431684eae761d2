#pragma once
// One open drawing of the host: its database, its file name and its locks.

#include "cad/Database.h"
#include "cad/Status.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Ordered by strength: a document reports the strongest lock it holds.
enum class DocLockMode { None, Read, Write, ExclusiveWrite };

class Document {
public:
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    Database* database() const { return m_database.get(); }
    // The drawing's file: the path it was opened from or last saved to, or the name a new drawing
    // gets ("Drawing1.dwg") until it is saved.
    const std::string& fileName() const { return m_fileName; }
    // True for a new drawing that was never saved: it has a name but no file.
    bool isUntitled() const { return m_untitled; }
    // A document opened read-only: modules leave its drawing as it is (a script makes the current
    // document read-only with the (readonly) directive).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Locks nest: each lock is released by one unlock, the latest first. Read and Write locks are
    // shared; an ExclusiveWrite lock is refused while any lock is held and refuses every other
    // lock while it is held (NotApplicable), as is an unlock without a lock. The document manager's
    // reactors hear each change and may veto a lock (NotApplicable); `command` is the global name
    // of the command that locks, passed on to them.
    Status lock(DocLockMode mode, std::string_view command = {});
    Status unlock(std::string_view command = {});
    DocLockMode lockMode() const;
    int lockCount() const { return static_cast<int>(m_locks.size()); }

private:
    friend class DocumentManager;
    Document(std::unique_ptr<Database> database, std::string fileName, bool untitled);
    void setFile(std::string path);

    std::unique_ptr<Database> m_database;
    std::string m_fileName;
    bool m_untitled;
    bool m_readOnly = false;
    std::vector<DocLockMode> m_locks;
};

} // namespace cad
