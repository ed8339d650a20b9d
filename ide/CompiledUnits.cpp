#include "ide/CompiledUnits.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "scanner/ScannerTypes.h"

#include <optional>

TFoundFileKind FoundUnitReadBy(const TIdeSelection& readers)
{
    TFoundFileKind kind = 0;
    for (std::size_t v = 0; v < readers.size(); ++v)
        kind |= readers[v] ? TFoundFileKind{1} << v : 0;
    return kind;
}

TFoundFileKind ExamineFoundFile(const std::string& name, const std::string& folder)
{
    if (name.size() < 4 || UpperCase(name.substr(name.size() - 4)) != ".DCU")
        return FoundSource;
    const std::optional<std::string> start = ReadFileStart(JoinPath(folder, name), 4);
    return start ? FoundUnitReadBy(VersionsReadingUnit(*start)) : 0;
}

void TFolderUnits::Add(TFoundFileKind file)
{
    if (file == FoundSource) {
        Sources = true;
        return;
    }
    Units = true;
    UnknownUnits = UnknownUnits || file == 0;
    Readers |= file;
}

bool TFolderUnits::UsableBy(std::size_t version) const
{
    return Sources || !Units || UnknownUnits || (Readers & (std::uint32_t{1} << version)) != 0;
}
