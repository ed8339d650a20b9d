#pragma once

#include "platform/AsciiCase.h"
#include "platform/tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

// A test of code that reads and writes HKEY_CURRENT_USER. It starts without
// the product's and the IDE's keys, plants what it needs through Plant, and
// afterwards checks that nothing appeared or went away in the hive but the
// product's own key and the "Search Path" values of the IDE keys it planted.
class RegistryTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveTestKeys();
        Before = TestRegistry::Snapshot();
    }

    void TearDown() override
    {
        const std::set<std::string> after = TestRegistry::Snapshot();
        for (const std::string& entry : after) {
            if (!Before.count(entry)) {
                EXPECT_TRUE(Allowed(entry)) << "appeared: " << entry;
            }
        }
        for (const std::string& entry : Before) {
            EXPECT_TRUE(after.count(entry)) << "went away: " << entry;
        }
        TestRegistry::FailWritesAfter(-1);
        RemoveTestKeys();
    }

    void Plant(const std::string& key, const std::string& name, std::uint32_t type, const std::string& data)
    {
        TestRegistry::Plant(key, name, type, data);
        Planted.insert(UpperCase(key));
        PlantedValues.insert(UpperCase(key + "|" + name));
    }

    void PlantKey(const std::string& key)
    {
        TestRegistry::CreateKey(key);
        Planted.insert(UpperCase(key));
    }

private:
    static void RemoveTestKeys()
    {
        TestRegistry::DeleteKey("Software\\Brenvik");
        for (const char* vendor : {"Software\\Borland", "Software\\CodeGear", "Software\\Embarcadero"})
            TestRegistry::DeleteKey(vendor);
    }

    bool Allowed(const std::string& entry) const
    {
        // The product's key, and the keys above it that creating it makes.
        const std::string settings = "SOFTWARE\\BRENVIK\\QUILLMERE";
        if (entry.rfind("SOFTWARE\\BRENVIK", 0) == 0 || settings.rfind(entry + "\\", 0) == 0)
            return true;
        const std::string key = entry.substr(0, entry.find('|'));
        const bool planted = std::any_of(Planted.begin(), Planted.end(), [&](const std::string& p) {
            return p == key || p.rfind(key + "\\", 0) == 0;
        });
        if (entry.find('|') == std::string::npos)
            return planted;
        return PlantedValues.count(entry) || (Planted.count(key) && entry == key + "|SEARCH PATH");
    }

    std::set<std::string> Before;
    std::set<std::string> Planted;        // keys planted by the test, upper-cased
    std::set<std::string> PlantedValues;  // and its values, as "KEY|NAME"
};
