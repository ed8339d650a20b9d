#pragma once

#include "ide/IdeVersions.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What a file a scan found tells of its folder, as a number that travels
// with the scan's report: a source, or a compiled unit (*.dcu) with the
// versions whose compiler made it (IdeVersions.h), as bit v for version v;
// a unit whose maker is not known has none.
using TFoundFileKind = std::uint32_t;
inline constexpr TFoundFileKind FoundSource = 1u << 31;
static_assert(IdeVersions.size() < 31, "a version's bit would meet FoundSource's");
TFoundFileKind FoundUnitReadBy(const TIdeSelection& readers);

// Tells a found file: a *.dcu by its first bytes (one that cannot be opened
// or read, locked or without permission, is a unit of no known compiler),
// anything else a source. Reads the file, so it runs on the scan's worker.
TFoundFileKind ExamineFoundFile(const std::string& name, const std::string& folder);

// What the files found in one folder tell of the versions that can use it.
class TFolderUnits {
public:
    void Add(TFoundFileKind file);
    // The folder is of use to the version unless it holds units and no
    // sources, and every one of its units is another known compiler's:
    // when unsure, it is.
    bool UsableBy(std::size_t version) const;

private:
    bool Sources = false;
    bool Units = false;
    bool UnknownUnits = false;
    std::uint32_t Readers = 0;  // of any of its units
};
