#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Every IDE version whose library search path the tool keeps, and what it
// takes to know one: the one place that names a release. Each keeps its
// Win32 search path in one text value, "Search Path", under
// HKEY_CURRENT_USER\Software\<Vendor>\<Product>\<Number>\Library (a
// profile's name takes the product's place, see IdeKeys.h), and is installed
// as HKEY_LOCAL_MACHINE\Software\<Vendor>\<Product>\<Number> says (RootDir,
// App). A compiled unit names its compiler in its first four bytes
// (little-endian); a version reads the units whose first bytes are among its
// own.
struct TIdeVersion {
    const char* Caption;  // also the name of its backups' key
    const char* Vendor;
    const char* Product;
    const char* Number;
    const char* Name;       // as the command line's --versions and the settings name it
    const char* RootMacro;  // the "$(NAME)" the IDE gives its installation folder
    const char* Program;    // the IDE's program in the installation's Bin folder
    const char* ProjectOptions;  // the extension of a project's options file
    std::array<std::uint32_t, 3> UnitHeaders;  // 0: none
    // The release's own variables that no registry key holds (IdeVariables.h):
    // the script its command prompt runs, under the installation folder,
    // whose "SET NAME=value" lines give them; none for a release without one.
    const char* VariablesScript = nullptr;
    // The folder that $(BDSCOMMONDIR) names by default, under the system's
    // public documents; none where that is not known for the release.
    const char* CommonFolder = nullptr;
};

// Each product oldest first; a product's later releases after the earlier
// products. C++Builder compiles Pascal with the compiler of the Delphi of
// its number; from 2005 on one row stands for each release, whose
// C++Builder shares the key and the search path.
inline constexpr std::array<TIdeVersion, 12> IdeVersions{{
    {"Delphi 4", "Borland", "Delphi", "4.0", "4", "DELPHI", "delphi32.exe", "dof", {0x4768A6D8}},
    {"Delphi 5", "Borland", "Delphi", "5.0", "5", "DELPHI", "delphi32.exe", "dof", {0xF21F148B}},
    {"Delphi 6", "Borland", "Delphi", "6.0", "6", "DELPHI", "delphi32.exe", "dof", {0x0E0000DD, 0x0E8000DD}},
    {"Delphi 7", "Borland", "Delphi", "7.0", "7", "DELPHI", "delphi32.exe", "dof", {0xFF0000DF, 0x0F0000DF, 0x0F8000DF}},
    {"C++Builder 5", "Borland", "C++Builder", "5.0", "cb5", "BCB", "bcb.exe", "bpr", {0xF21F148B}},
    {"C++Builder 6", "Borland", "C++Builder", "6.0", "cb6", "BCB", "bcb.exe", "bpr", {0x0E0000DD, 0x0E8000DD}},
    {"Delphi 2005", "Borland", "BDS", "3.0", "2005", "BDS", "bds.exe", "bdsproj", {0x1100000D, 0x11800009}},
    // Delphi 2006 and 2007 write one unit format.
    {"Delphi 2006", "Borland", "BDS", "4.0", "2006", "BDS", "bds.exe", "bdsproj", {0x12000023}},
    // From 2007 on, with MSBuild, the release's command prompt runs
    // bin\rsvars.bat. The default common folder is filled in where the
    // release's own script was seen to name it.
    {"Delphi 2007", "Borland", "BDS", "5.0", "2007", "BDS", "bds.exe", "dproj", {0x12000023}, "bin\\rsvars.bat"},
    {"Delphi 2009", "CodeGear", "BDS", "6.0", "2009", "BDS", "bds.exe", "dproj", {0x14000039}, "bin\\rsvars.bat"},
    {"Delphi 2010", "CodeGear", "BDS", "7.0", "2010", "BDS", "bds.exe", "dproj", {0x15000045},
     "bin\\rsvars.bat", "RAD Studio\\7.0"},
    {"Delphi XE", "Embarcadero", "BDS", "8.0", "xe", "BDS", "bds.exe", "dproj", {0x1600034B}, "bin\\rsvars.bat"},
}};

inline constexpr const char* SearchPathValue = "Search Path";

// Which versions are ticked, in the order of IdeVersions.
using TIdeSelection = std::array<bool, IdeVersions.size()>;

// The versions whose compiler made a unit with these first bytes; none for
// bytes no version's compiler writes (a damaged or short file, a later
// compiler's unit).
TIdeSelection VersionsReadingUnit(const std::string& firstBytes);

// The IDE as its users name it, to restart it: "Delphi", "C++Builder".
std::string IdeName(const TIdeVersion& version);

// The version a name means ("4" to "7", "cb5", "cb6", "2005" to "2010",
// "xe", as --versions has them; letter case ignored).
std::optional<std::size_t> VersionNamed(const std::string& name);
// Every name, for a message: "4, 5, 6, 7, cb5, cb6, 2005, ... or xe".
std::string VersionNameList();
// The versions as names, "5,7", as the settings keep the ticks; and back,
// where blanks around a name and empty items are nothing, and anything but
// names separated by "," reads as nothing at all.
std::string VersionNames(const TIdeSelection& versions);
std::optional<TIdeSelection> ParseVersionNames(const std::string& text);

// "Delphi 5, Delphi 7"; "none" when there is none.
std::string VersionCaptions(const TIdeSelection& versions);
