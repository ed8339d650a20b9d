#pragma once

#include "platform/tests/support/TestRegistry.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Installation records naming these folders (the record's key under
// Software\Borland, its RootDir) for as long as the object lives.
class TRootDirRecords {
public:
    TRootDirRecords(std::initializer_list<std::pair<std::string, std::string>> records) : Records(records)
    {
        for (const auto& [record, folder] : Records)
            TestRegistry::PlantMachineText("Software\\Borland\\" + record, "RootDir", folder);
    }
    ~TRootDirRecords()
    {
        for (const auto& record : Records)
            TestRegistry::PlantMachineText("Software\\Borland\\" + record.first, "RootDir", "");
    }
    TRootDirRecords(const TRootDirRecords&) = delete;
    TRootDirRecords& operator=(const TRootDirRecords&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> Records;
};
