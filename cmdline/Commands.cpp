#include "cmdline/Commands.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/MainThread.h"
#include "scanner/FScanner.h"
#include "searchlist/CompilerFiles.h"
#include "ide/Installations.h"
#include "ide/RunningIde.h"
#include "searchlist/RestoreCommand.h"
#include "searchlist/ScanCommand.h"
#include "searchlist/SetPath.h"
#include "ide/SearchPathBackups.h"
#include "ide/SharedProfileKey.h"
#include "searchlist/StatusText.h"
#include "cmdline/FoldersToScan.h"
#include "settings/ListFile.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

namespace {

// The three lists a command works from.
struct TLists {
    TListBox Fixed, Folders, Ignore;
    // Where each folder to scan was read, "<file>(<line>)", by its text; empty for the settings.
    std::map<std::string, std::string> FolderOrigins;
};

// From the list file when one is given, else from the user's settings, as
// the window loads them; what could not be read is told, and the rest used.
void LoadLists(const TArguments& arguments, TLists& lists, TConsole& console)
{
    if (arguments.Lists) {
        const TListFile file = ReadListFile(*arguments.Lists);
        for (const std::string& entry : file.Fixed)
            lists.Fixed.Add(entry);
        for (const std::string& entry : file.Scan)
            lists.Folders.Add(entry);
        for (const std::string& entry : file.Ignore)
            lists.Ignore.Add(entry);
        for (std::size_t i = 0; i < file.Scan.size(); ++i)
            lists.FolderOrigins.emplace(file.Scan[i], file.ScanOrigins[i]);
        return;
    }
    for (const char* entry : TSettingsStore::BuiltInFixed)
        lists.Fixed.Add(entry);
    TSettingsStore settings;
    settings.Open();
    for (const std::string& message : settings.Load(lists.Fixed, lists.Ignore, lists.Folders))
        Tell(console, message);
    settings.Close();
}

// Builds the search list as the window's Scan does, and waits for the scan
// to end; `versions` tells which versions get each entry. False, with the
// reason told, when the list is not complete.
bool Scan(const TArguments& arguments, TLists& lists, TListBox& searchList, TEntryVersions& versions,
          TConsole& console)
{
    TBaseScanner scanner(nullptr);
    TScanCommand command(searchList, lists.Fixed, lists.Folders, lists.Ignore, scanner);
    command.ShowIgnoreBox = [&](const std::string& entry) {
        ClearProgress(console);
        console.Err << "Ignored: " << entry << '\n';
    };
    command.ShowProblems = [&](const std::string& text) { Tell(console, text); };
    // Shown once the scan has run for longer than a moment, then at most ten times a second.
    const TScanProgress* running = nullptr;
    TScanProgress progress(
        [&](const std::string& text) {
            if (running != nullptr && running->Elapsed() >= std::chrono::milliseconds(300))
                ShowProgress(console, text);
        },
        std::chrono::steady_clock::now);
    running = &progress;
    scanner.OnProcess = [&](std::uint32_t, std::uint32_t, const std::string& folder, std::uint32_t, std::uint32_t) {
        progress.Walking(folder, command.FoundCount());
    };
    progress.Start();
    command.Run(arguments.TakeCurrent, arguments.Versions);
    while (command.Busy() || scanner.IsScanning())
        CheckSynchronize(50);
    ClearProgress(console);
    if (command.Incomplete()) {
        Tell(console, "The search list is incomplete, as its scan failed; no search path was written");
        return false;
    }
    versions = command.EntryVersions();
    return true;
}

// A build script must not get a search list without the libraries of a
// folder that is missing (a typo, an unmounted drive, a share that is down):
// every folder to scan that cannot be walked is named, and nothing is
// scanned. False when there is one.
bool EveryFolderCanBeScanned(const TLists& lists, TConsole& console)
{
    bool every = true;
    for (int i = 0; i < lists.Folders.Count(); ++i) {
        const std::optional<std::string> why = WhyFolderCannotBeScanned(lists.Folders.Stored(i));
        if (!why)
            continue;
        const std::string folder = "folder to scan '" + lists.Folders.Get(i) + "' " + *why;
        const auto origin = lists.FolderOrigins.find(lists.Folders.Get(i));
        Tell(console, origin != lists.FolderOrigins.end() ? origin->second + ": the " + folder : "The " + folder);
        every = false;
    }
    if (!every)
        Tell(console, "Nothing was scanned or written");
    return every;
}

// The lists loaded and scanned, as every command that writes or shows the search list starts.
bool BuildSearchList(const TArguments& arguments, TListBox& searchList, TEntryVersions& versions, TConsole& console)
{
    TLists lists;
    LoadLists(arguments, lists, console);
    return EveryFolderCanBeScanned(lists, console) && Scan(arguments, lists, searchList, versions, console);
}

// The compilers up to Delphi 7 misread a longer folder.
std::string TooLongText(const std::string& folder)
{
    return "the folder '" + folder + "' is longer than the " + std::to_string(MaxCompilerFolderLength) +
           " characters that the compilers up to Delphi 7 read";
}

std::vector<std::string> Captions(const TIdeSelection& versions)
{
    std::vector<std::string> captions;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (versions[v])
            captions.emplace_back(IdeVersions[v].Caption);
    return captions;
}

// The search list a command prints or exports; with --version N, the
// entries N gets, spelled as set-path writes them there. The root macros
// name N's folder, so the entries to take over are N's unless --versions
// names others. Nothing when the list is not complete, with the reason told.
std::optional<TListBox> ListForTheVersionGiven(const TArguments& arguments, TConsole& console)
{
    TArguments scan = arguments;
    if (arguments.VersionGiven && !arguments.VersionsGiven) {
        scan.Versions = {};
        scan.Versions[arguments.Version] = true;
    }
    TListBox searchList(smExtended);
    TEntryVersions versions;
    if (!BuildSearchList(scan, searchList, versions, console))
        return std::nullopt;
    if (!arguments.VersionGiven)
        return searchList;
    TListBox spelled(smExtended);
    for (const TRegistryText& entry :
         EntriesFor(versions.ListFor(searchList, arguments.Version), IdeVersions[arguments.Version]))
        spelled.Add(entry);
    return spelled;
}

TExitCode List(const TArguments& arguments, TConsole& console)
{
    const std::optional<TListBox> listed = ListForTheVersionGiven(arguments, console);
    if (!listed)
        return ecFailed;
    for (int i = 0; i < listed->Count(); ++i)
        console.Out << listed->Get(i) << '\n';
    return ecDone;
}

// Each version against what set-path would write into it: up to date when
// writing would change nothing.
// The two hold the same entries, each as often, in another order.
bool SameEntriesReordered(const std::vector<TRegistryText>& one, const std::vector<TRegistryText>& other)
{
    const auto exact = [](const std::vector<TRegistryText>& entries) {
        std::vector<std::u16string> texts;
        for (const TRegistryText& entry : entries)
            texts.push_back(entry.Exact());
        return texts;
    };
    std::vector<std::u16string> a = exact(one);
    std::vector<std::u16string> b = exact(other);
    if (a == b)
        return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TExitCode Check(const TArguments& arguments, TConsole& console)
{
    TListBox searchList(smExtended);
    TEntryVersions versions;
    if (!BuildSearchList(arguments, searchList, versions, console))
        return ecFailed;
    if (std::find(arguments.Versions.begin(), arguments.Versions.end(), true) == arguments.Versions.end()) {
        Tell(console, "No IDE version is ticked in the window or given with --versions; nothing was compared");
        return ecFailed;
    }
    // One key cannot be up to date for two spellings of the list.
    if (const std::string shared = SharedKeyText(arguments.Versions); !shared.empty()) {
        Tell(console, shared + "; nothing was compared");
        return ecFailed;
    }
    TExitCode result = ecDone;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v) {
        if (!arguments.Versions[v])
            continue;
        const TIdeVersion& ide = IdeVersions[v];
        std::vector<TRegistryText> wanted;
        try {
            wanted = EntriesFor(versions.ListFor(searchList, v), ide);
        } catch (const std::exception& failure) {
            Tell(console, std::string(failure.what()) + "; nothing was compared");
            result = ecFailed;
            continue;
        }
        TRegistryKey key;
        if (!key.Open(LibraryKeyPath(ide), false, TKeyAccess::ReadOnly) && key.OpenFailure() == TOpenFailure::NotFound) {
            Tell(console, MissingLibraryText(ide) + "; nothing was compared");
            result = ecFailed;
            continue;
        }
        std::vector<TRegistryText> current;
        try {
            current = ReadSearchPath(ide);
            if (key.ValueExists(SearchPathValue) && key.ReadText(SearchPathValue).SameStored(JoinSearchPath(wanted))) {
                console.Out << ide.Caption << ": up to date\n";
                continue;
            }
        } catch (const std::exception& failure) {
            Tell(console, std::string(ide.Caption) + ": " + failure.what());
            result = ecFailed;
            continue;
        }
        console.Out << ide.Caption << ": differs\n";
        TListBox now;
        for (const TRegistryText& entry : current)
            now.Add(entry);
        TListBox written;
        bool listed = false;
        for (const TRegistryText& entry : wanted) {
            written.Add(entry);
            if (now.IndexOf(entry) < 0) {
                console.Out << "+ " << entry.Text() << '\n';
                listed = true;
            }
        }
        for (const TRegistryText& entry : current)
            if (written.IndexOf(entry) < 0) {
                console.Out << "- " << entry.Text() << '\n';
                listed = true;
            }
        // No entry comes or goes: say what differs all the same.
        if (!listed)
            console.Out << (SameEntriesReordered(current, wanted)
                                ? "~ the same entries, in another order\n"
                                : "~ the same entries, written otherwise (letter case, repeats or the value's type)\n");
        if (result == ecDone)
            result = ecDiffers;
    }
    // The IDE keeps such a folder as it is, but compiles with it as badly.
    for (int i = 0; i < searchList.Count(); ++i)
        if (searchList.Get(i).size() > MaxCompilerFolderLength)
            Tell(console, "Warning: " + TooLongText(searchList.Get(i)));
    return result;
}

// What is known of the IDEs that run and keep their settings in the
// version's key: a text for each, or why it cannot be told; none when none
// runs.
std::vector<std::string> RunningTexts(std::size_t version)
{
    std::vector<std::string> texts;
    try {
        for (const TRunningIde& running : RunningIdesAt(version))
            texts.push_back(RunningText(version, running, true));
    } catch (const Exception& unlisted) {
        texts.push_back(unlisted.Message());
    }
    return texts;
}

// A script may run while the IDE is open: it writes no version whose key a
// running IDE keeps, or may keep, unless told to, and then writes none, as
// it was asked for all.
bool NoneIsRunning(const TArguments& arguments, const TIdeSelection& versions, TConsole& console)
{
    if (arguments.IgnoreRunning)
        return true;
    bool none = true;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        for (const std::string& text : versions[v] ? RunningTexts(v) : std::vector<std::string>{}) {
            Tell(console, text);
            none = false;
        }
    if (!none)
        Tell(console, "No search path was written; give --ignore-running to write all the same");
    return none;
}

// In a profile's key that another IDE shares, the write would make that
// IDE's entries the version's own: only when told to.
bool NoOtherIdesEntries(const TArguments& arguments, TConsole& console)
{
    if (arguments.SharedProfileKey)
        return true;
    bool none = true;
    for (std::size_t v = 0; v < IdeVersions.size(); ++v)
        if (const std::optional<std::string> shared = arguments.Versions[v] ? SharedProfileKeyText(v) : std::nullopt) {
            Tell(console, *shared);
            none = false;
        }
    if (!none)
        Tell(console, "No search path was written; give --shared-profile-key to write all the same");
    return none;
}

TExitCode SetPath(const TArguments& arguments, TConsole& console)
{
    if (const std::string shared = SharedKeyText(arguments.Versions); !shared.empty()) {
        Tell(console, shared + "; no search path was written");
        return ecFailed;
    }
    TListBox searchList(smExtended);
    TEntryVersions versions;
    if (!BuildSearchList(arguments, searchList, versions, console))
        return ecFailed;
    // After the scan, which may have taken long enough for an IDE to start;
    // and once more right before each write.
    if (!NoneIsRunning(arguments, arguments.Versions, console) || !NoOtherIdesEntries(arguments, console))
        return ecFailed;
    const TWriteOutcome outcome = WriteSearchPaths(arguments.Versions, searchList, versions, [&](std::size_t version) {
        if (arguments.IgnoreRunning)
            return;
        std::string refusal;
        for (const std::string& text : RunningTexts(version))
            refusal += (refusal.empty() ? "" : " ") + text;
        if (!refusal.empty())
            throw Exception(refusal);
    });
    TIdeSelection failed{};
    for (const auto& failure : outcome.Failed)
        failed[failure.first] = true;
    console.Out << WrittenText(Captions(outcome.Written), Captions(failed)) << '\n';
    if (outcome.Failed.empty())
        return ecDone;
    Tell(console, WriteFailureText(outcome));
    return ecFailed;
}

TExitCode Backups(TConsole& console)
{
    const std::vector<TSearchPathBackup> backups = ReadAllBackups();
    if (backups.empty())
        Tell(console, "There are no backups yet. Set Path keeps one each time it replaces a search path.");
    for (const TSearchPathBackup& backup : backups)
        console.Out << BackupLine(backup) << '\n';
    return ecDone;
}

TExitCode Restore(const TArguments& arguments, TConsole& console)
{
    const std::size_t version = arguments.Version;
    const std::vector<TSearchPathBackup> backups = ReadBackups(version);
    const auto index = static_cast<std::size_t>(arguments.Index);
    if (index >= backups.size()) {
        Tell(console, std::string(IdeVersions[version].Caption) + " has no backup " + std::to_string(index) +
                          " (it has " + std::to_string(backups.size()) + ", 0 the newest)");
        return ecFailed;
    }
    TIdeSelection restored{};
    restored[version] = true;
    if (!NoneIsRunning(arguments, restored, console))
        return ecFailed;
    WriteSearchPath(version, backups[index].Path);
    console.Out << WrittenText({IdeVersions[version].Caption}, {}) << '\n';
    return ecDone;
}

TExitCode ExportLists(const TArguments& arguments, TConsole& console)
{
    TLists lists;
    LoadLists(arguments, lists, console);
    const std::vector<std::string> changed = EntriesThatDoNotRoundTrip(lists.Fixed, lists.Folders, lists.Ignore);
    WriteFileBytes(arguments.File, ListFileText(lists.Fixed, lists.Folders, lists.Ignore));
    if (!changed.empty()) {
        std::string text = "These entries were written as stored, but a list file reads them otherwise (relative "
                           "to its folder, expanded, trimmed or skipped):";
        for (const std::string& entry : changed)
            text += "\n" + entry;
        Tell(console, text);
    }
    return ecDone;
}

// The search list into a compiler configuration or a project's options,
// the old file kept as its backup: with --version N, the entries N gets.
TExitCode ExportToFile(const TArguments& arguments, TConsole& console)
{
    const bool configuration = arguments.Command == TCommand::ExportConfiguration;
    const std::optional<TListBox> written = ListForTheVersionGiven(arguments, console);
    if (!written)
        return ecFailed;
    const TIdeVersion& version = IdeVersions[arguments.Version];
    const std::vector<std::string> tooLong = configuration
                                                 ? ExportConfiguration(arguments.File, *written, arguments.Version)
                                                 : ExportOptions(arguments.File, *written);
    console.Out << ExportedText(arguments.File.Text(), configuration ? version.Caption : nullptr) << '\n';
    for (const std::string& folder : tooLong)
        Tell(console, "Warning: " + TooLongText(folder) + "; it has no short name to write instead");
    return ecDone;
}

// The versions a command works on: those given, each of which must be
// installed, else those the window has ticked that are installed (a first
// start's when it has kept none). Nothing, with the reason told, when a
// version given is not installed.
std::optional<TIdeSelection> VersionsToUse(const TArguments& arguments, TConsole& console)
{
    const TIdeSelection installed = InstalledVersions();
    if (arguments.VersionsGiven) {
        bool every = true;
        for (std::size_t v = 0; v < IdeVersions.size(); ++v)
            if (arguments.Versions[v] && !installed[v]) {
                Tell(console, NotInstalledText(IdeVersions[v]));
                every = false;
            }
        if (!every)
            Tell(console, "Nothing was scanned or written");
        return every ? std::optional(arguments.Versions) : std::nullopt;
    }
    TSettingsStore settings;
    settings.OpenForReading();
    const TKeptTicks kept = ReadKeptTicks([&] { return settings.LoadTicks(); });
    if (!kept.Unreadable.empty())
        Tell(console, "Warning: " + kept.Unreadable);
    return TicksOf(kept.Versions, installed);
}

bool WorksOnVersions(TCommand command)
{
    return command == TCommand::List || command == TCommand::Check || command == TCommand::SetPath ||
           command == TCommand::ExportConfiguration || command == TCommand::ExportOptions;
}

}  // namespace

namespace {

TExitCode Run(TArguments arguments, TConsole& console)
{
    try {
        SetIdeProfile(arguments.Profile);
        if (arguments.Command == TCommand::List || arguments.Command == TCommand::Check ||
            arguments.Command == TCommand::Backups)
            Tell(console, "Installed for this user: " + VersionCaptions(InstalledVersions()));
        if (WorksOnVersions(arguments.Command)) {
            const std::optional<TIdeSelection> versions = VersionsToUse(arguments, console);
            if (!versions)
                return ecFailed;
            arguments.Versions = *versions;
        }
        switch (arguments.Command) {
        case TCommand::List: return List(arguments, console);
        case TCommand::Check: return Check(arguments, console);
        case TCommand::SetPath: return SetPath(arguments, console);
        case TCommand::Backups: return Backups(console);
        case TCommand::Restore: return Restore(arguments, console);
        case TCommand::ExportLists: return ExportLists(arguments, console);
        case TCommand::ExportConfiguration:
        case TCommand::ExportOptions: return ExportToFile(arguments, console);
        case TCommand::Help: console.Out << UsageText(); return ecDone;
        case TCommand::Version: console.Out << "QuillmereCmd " << QUILLMERE_VERSION << '\n'; return ecDone;
        }
    } catch (const std::exception& failure) {
        Tell(console, failure.what());
        return ecFailed;
    }
    return ecDone;
}

}  // namespace

TExitCode RunCommand(const TArguments& arguments, TConsole& console)
{
    const TExitCode code = Run(arguments, console);
    // A build script believes the exit code: a result it never got is a failure.
    if (!console.Out.flush()) {
        const std::string why = console.OutFailure ? console.OutFailure() : "";
        Tell(console, "The output could not be written" + (why.empty() ? "" : ": " + why));
        return ecFailed;
    }
    return code;
}
