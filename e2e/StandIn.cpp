#include "e2e/StandIn.h"

#include <cstdlib>
#include <filesystem>

TStandIn::TStandIn(const std::string& path, const TStart& start)
{
    const char* program = std::getenv(start.OtherBitness ? "QUILLMERE_IDE_STAND_IN_OTHER_BITNESS" : "QUILLMERE_IDE_STAND_IN");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (program == nullptr || !CopyFileA(program, path.c_str(), FALSE)) {
        Why = "the stand-in could not be copied to " + path;
        return;
    }
    std::string started = path;
    if (start.ByShortName) {
        char shortPath[MAX_PATH] = {};
        if (GetShortPathNameA(path.c_str(), shortPath, MAX_PATH) == 0) {
            Why = "no short path for " + path;
            return;
        }
        started = shortPath;
    }
    // An empty list of who may do what: no one may open it.
    SECURITY_DESCRIPTOR denied{};
    ACL nobody{};
    InitializeSecurityDescriptor(&denied, SECURITY_DESCRIPTOR_REVISION);
    InitializeAcl(&nobody, sizeof nobody, ACL_REVISION);
    SetSecurityDescriptorDacl(&denied, TRUE, &nobody, FALSE);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &denied, FALSE};

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + started + "\"";
    if (!CreateProcessA(started.c_str(), commandLine.data(), start.Unopenable ? &attributes : nullptr, nullptr, FALSE,
                        0, nullptr, nullptr, &startup, &process)) {
        Why = "the stand-in did not start from " + started + " (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    const TUniqueHandle thread(process.hThread);
    Process.reset(process.hProcess);
    // Emulated, a 32-bit program takes a while to show its window.
    WaitForInputIdle(Process.get(), 60000);
}

TStandIn::~TStandIn()
{
    if (Process) {
        TerminateProcess(Process.get(), 0);
        WaitForSingleObject(Process.get(), 10000);
    }
}
