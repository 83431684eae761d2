/*
 * Keeps every spreadsheet instance of the process in one shared list, oldest first: start()
 * appends to it, attachRunning() reads its front, and quit() removes from it. Each instance owns a
 * Workbooks collection that names new books so no name repeats across all running instances, fills
 * them through readWorkbookFile, and shows each book it adopts while its application is visible.
 * reset() is handed to the host service registry, so the state can go back to no instances and an
 * available service.
 */
#include "office/Application.h"

#include "office/OutputFolder.h"
#include "office/WorkbookReader.h"
#include "os/Files.h"
#include "os/Paths.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <filesystem>

namespace office {

namespace {

struct Service {
    bool available = true;
    std::vector<std::shared_ptr<Application>> running;
};

// Constructed on first use, so calls made while other files run their static initialisation still
// find the state ready.
Service& service() {
    static Service instance;
    return instance;
}

// This is the predicate handed to firstFreeName: a name counts as taken when a workbook of any
// running instance, not only this one, already has it.
bool nameTaken(const std::string& name) {
    for (const auto& application : service().running) {
        Workbooks& books = application->workbooks();
        for (int i = 1; i <= books.count(); ++i)
            if (books.item(i)->name() == name)
                return true;
    }
    return false;
}

} // namespace

std::shared_ptr<Workbook> Workbooks::item(int index) const {
    if (index < 1 || index > count())
        return nullptr;
    return m_books[static_cast<std::size_t>(index - 1)];
}

// Every new or opened book joins the collection here. A book that fails to show is only reported
// and stays in the collection.
std::shared_ptr<Workbook> Workbooks::adopt(std::shared_ptr<Workbook> workbook) {
    m_books.push_back(workbook);
    if (m_application.visible())
        m_application.showWorkbook(*workbook);
    return workbook;
}

std::shared_ptr<Workbook> Workbooks::add() {
    return adopt(Workbook::create(firstFreeName("Book", ".xlsx", nameTaken)));
}

std::shared_ptr<Workbook> Workbooks::add(const std::string& templatePath, std::string& error) {
    const std::filesystem::path file(os::resolvePath(templatePath));
    auto book = Workbook::create(firstFreeName(file.stem().string(), ".xlsx", nameTaken), 0);
    // A book whose file cannot be read is dropped before adopt, so it never joins the list and its
    // name stays free for the next call.
    if (Outcome read = readWorkbookFile(templatePath, *book); !read) {
        error = read.error;
        return nullptr;
    }
    return adopt(std::move(book));
}

std::shared_ptr<Workbook> Workbooks::open(const std::string& path, std::string& error) {
    // The workbook is named after the file as found on disk and keeps its path as found.
    const std::string resolved = os::resolvePath(path);
    auto book = Workbook::create(std::filesystem::path(resolved).filename().string(), 0);
    if (Outcome read = readWorkbookFile(path, *book); !read) {
        error = read.error;
        return nullptr;
    }
    book->setSourcePath(resolved);
    return adopt(std::move(book));
}

void Workbooks::close(const std::shared_ptr<Workbook>& workbook) {
    std::erase(m_books, workbook);
}

std::shared_ptr<Application> Application::start() {
    if (!service().available)
        return nullptr;
    // Built with new because the constructor is private, which std::make_shared cannot reach;
    // appending at the back keeps the list oldest first.
    std::shared_ptr<Application> application(new Application());
    service().running.push_back(application);
    return application;
}

Application::Attach Application::attachRunning(std::shared_ptr<Application>& application) {
    if (service().running.empty())
        return Attach::NoneRunning;
    // Only the oldest instance is tried: when it refuses, Refused is returned even if a newer one
    // would answer, and application is left as it was.
    if (service().running.front()->m_refusesAttach)
        return Attach::Refused;
    application = service().running.front();
    return Attach::Attached;
}

const std::vector<std::shared_ptr<Application>>& Application::runningInstances() {
    return service().running;
}

void Application::setServiceAvailable(bool available) {
    service().available = available;
}

void Application::reset() {
    while (!service().running.empty()) {
        const auto application = service().running.front(); // quit() drops the list's reference
        application->quit();
    }
    service().available = true;
}

void Application::setVisible(bool visible) {
    // Only a change from hidden to visible shows the workbooks; hiding leaves them alone, and
    // making an already visible application visible shows nothing again.
    if (visible && !m_visible) {
        m_visible = true;
        for (int i = 1; i <= m_workbooks.count(); ++i)
            showWorkbook(*m_workbooks.item(i));
    }
    m_visible = visible;
}

void Application::showWorkbook(Workbook& workbook) {
    if (Outcome shown = workbook.show(); !shown)
        shared::CommandLine::instance().print("\nThe workbook " + workbook.name() +
                                              " cannot be shown: " + shown.error);
}

void Application::quit() {
    m_workbooks.close();
    m_visible = false;
    m_running = false;
    // Removing itself from the list is what lets reset()'s loop end and keeps attachRunning() from
    // finding an instance that has quit.
    std::erase_if(service().running, [this](const auto& application) { return application.get() == this; });
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "spreadsheet application",
    .order = 110,
    .reset = &Application::reset,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace office
