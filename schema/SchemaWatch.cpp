#include "schema/SchemaWatch.h"

#include "bridge/WinVCL.h"
#include "bridge/ksSimpleForm.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/FileWatch.h"
#include "runtime/Dispatch.h"
#include "runtime/InitQueue.h"
#include "schema/SchemaChecker.h"

#include <utility>

namespace kesto {

namespace {

std::vector<std::string> FilesOf(const TCheckedSchema& checked)
{
    std::vector<std::string> files;
    for (const TSchemaPlan& plan : checked.Schemas)
        files.push_back(plan.File);
    // A file that did not read as TOML has no plan, only its faults.
    for (const TSchemaFault& fault : checked.Faults)
        files.push_back(fault.File);
    return files;
}

} // namespace

TSchemaWatch::TSchemaWatch(std::string path, std::shared_ptr<const TCheckedSchema> checked)
    : m_path(std::move(path))
    , m_checked(std::move(checked))
    , m_files(std::make_unique<win::TFileWatch>())
{
    m_root = BuildSchema(m_checked);
    m_files->OnChange = [this] {
        std::vector<TSchemaFault> const faults = Rebuild();
        if (OnRebuild)
            OnRebuild(faults);
    };
    Watch(*m_checked);
}

TSchemaWatch::~TSchemaWatch()
{
    TearDown();
}

void TSchemaWatch::Run()
{
    m_started = true;
    m_root->Form->Run();
}

std::vector<TSchemaFault> TSchemaWatch::Rebuild()
{
    auto checked = std::make_shared<const TCheckedSchema>(CheckSchemaFile(m_path));
    Watch(*checked);
    std::vector<TSchemaFault> faults = BuildFaults(*checked);
    if (!faults.empty())
        return faults;

    TPlace const place = PlaceOfRunning();
    TearDown();
    // As at the start: the nested elements queue their setups for the form's start.
    InitProcsDone = false;
    m_checked = std::move(checked);
    m_root = BuildSchema(m_checked);
    Watch(*m_checked);
    if (!m_started)
        return {};
    m_root->Form->Start();
    // After the start: what the form's setup procedures add to its size (the
    // status bar's height) is in the user's size already.
    KeepPlace(place);
    vcl::Application().ShowMainForm();
    return {};
}

TSchemaWatch::TPlace TSchemaWatch::PlaceOfRunning() const
{
    const TKSSimpleForm& host = *m_root->Form;
    const vcl::TForm& form = *host.GetForm();
    return { form.WindowLeft(), form.WindowTop(), form.Width(), form.Height(), host.Width, host.Height };
}

void TSchemaWatch::KeepPlace(const TPlace& place)
{
    const TKSSimpleForm& host = *m_root->Form;
    vcl::TForm& form = *host.GetForm();
    if (host.Width == place.FileWidth && host.Height == place.FileHeight)
        form.SetBounds(place.Left, place.Top, place.Width, place.Height);
    else
        form.SetBounds(place.Left, place.Top, form.Width(), form.Height());
}

void TSchemaWatch::TearDown()
{
    if (!m_root)
        return;
    // Nothing the components fire while they go reaches anyone.
    DispatchOff();
    // The form belongs to the application, which would keep it, shown, to the end.
    vcl::TForm* form = m_root->Form->GetForm();
    m_root.reset();
    delete form;
    TWinVCL::FreeWhatDestroyedComponentsLeft();
    TWinVCL::RestartKindCounters();
}

void TSchemaWatch::Watch(const TCheckedSchema& checked)
{
    std::vector<std::string> files = FilesOf(*m_checked);
    if (&checked != m_checked.get()) {
        std::vector<std::string> const more = FilesOf(checked);
        files.insert(files.end(), more.begin(), more.end());
    }
    m_files->SetFiles(files);
}

} // namespace kesto
