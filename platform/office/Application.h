#pragma once
// The spreadsheet application as automation sees it: instances that are started or attached to,
// their visibility and their open workbooks. A workbook the user can see is a real .xlsx file in
// the output folder; opening reads .xlsx, legacy .xls and XML-spreadsheet files.

#include "office/Workbook.h"

#include <memory>
#include <string>
#include <vector>

namespace office {

class Application;

// The open workbooks of one application instance.
class Workbooks {
public:
    explicit Workbooks(Application& application) : m_application(application) {}

    int count() const { return static_cast<int>(m_books.size()); }
    // The workbook at a 1-based position; null outside.
    std::shared_ptr<Workbook> item(int index) const;

    // A new workbook with one empty sheet, named "Book1", "Book2", ...
    std::shared_ptr<Workbook> add();
    // A new, unsaved workbook made from the file as its template and named after it ("report1"
    // for "report.xls"); the file itself stays closed. Null, with the reason, when it cannot be read.
    std::shared_ptr<Workbook> add(const std::string& templatePath, std::string& error);
    // Opens the workbook file itself; null, with the reason, when it cannot be read.
    std::shared_ptr<Workbook> open(const std::string& path, std::string& error);

    // Closes the workbook without saving it.
    void close(const std::shared_ptr<Workbook>& workbook);
    // Closes every workbook without saving.
    void close() { m_books.clear(); }

private:
    std::shared_ptr<Workbook> adopt(std::shared_ptr<Workbook> workbook);

    Application& m_application;
    std::vector<std::shared_ptr<Workbook>> m_books;
};

class Application {
public:
    // How attaching to a running instance went.
    enum class Attach { NoneRunning, Attached, Refused };

    // Starts a new, invisible instance; null when the spreadsheet service cannot be created.
    static std::shared_ptr<Application> start();
    // Attaches to the instance that has been running longest; Refused when it does not answer.
    static Attach attachRunning(std::shared_ptr<Application>& application);
    // The instances running now, oldest first.
    static const std::vector<std::shared_ptr<Application>>& runningInstances();

    // Whether new instances can be started (the service is installed); true at start.
    static void setServiceAvailable(bool available);
    // Quits every running instance and makes the service available again.
    static void reset();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool visible() const { return m_visible; }
    // Showing the application shows each of its workbooks (Workbook::show); a workbook that cannot
    // be shown is reported on the command line.
    void setVisible(bool visible);
    Workbooks& workbooks() { return m_workbooks; }

    // Closes every workbook without saving and ends the instance.
    void quit();
    bool running() const { return m_running; }
    // An instance that no longer answers automation: attaching to it is refused.
    void setRefusesAttach(bool refuses) { m_refusesAttach = refuses; }

private:
    friend class Workbooks;
    Application() : m_workbooks(*this) {}
    void showWorkbook(Workbook& workbook);

    Workbooks m_workbooks;
    bool m_visible = false;
    bool m_running = true;
    bool m_refusesAttach = false;
};

} // namespace office
