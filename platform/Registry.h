#pragma once

#include "platform/FileName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// A key's path from the hive's root ("\Software\..."), opened by its exact
// text: a profile's name outside the code page names its own key.
using TKeyPath = TFileName;

// Registry value types, as the system numbers them.
enum TRegDataType : std::uint32_t {
    rdNone = 0,
    rdString = 1,        // REG_SZ
    rdExpandString = 2,  // REG_EXPAND_SZ
    rdBinary = 3,        // REG_BINARY
    rdInteger = 4,       // REG_DWORD
    rdMultiString = 7,   // REG_MULTI_SZ
};

// What an open key may be used for.
enum class TKeyAccess { ReadOnly, ReadWrite };

// Why a key could not be opened.
enum class TOpenFailure { None, NotFound, AccessDenied, Other };

// A text value as it was read: the text through the ANSI code page, as the
// program shows and works with it; the exact text, in UTF-16, as the system
// keeps it; and the value's type and data as stored, so that it can be
// written back unchanged. On Windows the exact text may hold characters the
// code page lacks, which the ANSI text shows as "?" (never as a look-alike).
// A value of another type (read with ReadStored) is kept the same way; its
// text is its data up to the first NUL, for REG_MULTI_SZ every string of it
// with a NUL between them.
class TRegistryText {
public:
    const std::string& Text() const { return Ansi; }
    const std::u16string& Exact() const { return Wide; }
    std::uint32_t Type() const;
    bool IsText() const { return Type() == rdString || Type() == rdExpandString; }
    // The same data stored as another type: a value that is not text is kept
    // as REG_BINARY, whose readers pass it over, and given its type back.
    TRegistryText Retyped(std::uint32_t type) const;
    // The ANSI text does not give the exact text back: it must not be used
    // to name a file or to stand for the entry in a write.
    bool Lossy() const { return IsLossy; }
    // The value that WriteString(text) stores: REG_SZ with that text.
    static TRegistryText FromString(const std::string& text);
    // A REG_SZ holding exactly this text.
    static TRegistryText FromExact(const std::u16string& text);
    // Both store the same type and the same data, so writing one over the
    // other changes nothing.
    bool SameStored(const TRegistryText& other) const;

    struct TOsText;  // the backend's stored form

private:
    friend class TRegistryKey;
    TRegistryText(std::string ansi, std::u16string exact, bool lossy, std::shared_ptr<const TOsText> os)
        : Ansi(std::move(ansi)), Wide(std::move(exact)), IsLossy(lossy), Os(std::move(os))
    {
    }
    // The ANSI text of the exact one, and whether it is lossy; from the stored form.
    static TRegistryText Of(std::shared_ptr<const TOsText> os);

    std::string Ansi;
    std::u16string Wide;
    bool IsLossy;
    std::shared_ptr<const TOsText> Os;
};

// One open key under HKEY_CURRENT_USER. Paths are absolute from the hive's
// root ("\Software\..."). Failures raise the general exception with "Failed
// to get data for '%s'", "Invalid data type for '%s'" or "Failed to set data
// for '%s'", the value's name for %s.
class TRegistryKey {
public:
    TRegistryKey();
    ~TRegistryKey();
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;

    // Opens the key for that access, creating it (non-volatile) when
    // canCreate is set; closes any key open before. False, with no key open
    // and the reason in OpenFailure, when it cannot be opened.
    bool Open(const TKeyPath& path, bool canCreate, TKeyAccess access = TKeyAccess::ReadWrite);
    // Why the last Open failed; None after one that succeeded.
    TOpenFailure OpenFailure() const { return Failure; }
    bool IsOpen() const { return Os != nullptr; }
    void Close();

    // A value of any type by that name exists.
    bool ValueExists(const std::string& name) const;
    // The value's type and size in bytes; false when there is no such value.
    bool GetDataInfo(const std::string& name, std::uint32_t& type, std::uint32_t& size) const;
    // A REG_DWORD of at most 4 bytes.
    std::int32_t ReadInteger(const std::string& name) const;
    // A REG_SZ or REG_EXPAND_SZ (not expanded) up to its first NUL; a missing
    // or empty value of any type reads as "".
    std::string ReadString(const std::string& name) const;
    // As ReadString, keeping the stored form; a missing value fails.
    TRegistryText ReadText(const std::string& name) const;
    // The value as stored, of any type; a missing value fails.
    TRegistryText ReadStored(const std::string& name) const;
    void WriteInteger(const std::string& name, std::int32_t value);
    // Written as REG_SZ with its terminating NUL.
    void WriteString(const std::string& name, const std::string& value);
    // Written back exactly as it was read: the same type, the same data.
    void WriteText(const std::string& name, const TRegistryText& value);

    struct TOsKey;  // the backend's open key

private:
    std::unique_ptr<TOsKey> Os;
    TOpenFailure Failure = TOpenFailure::None;
};
