#include "platform/portable/MemoryRegistry.h"

#include "platform/AsciiCase.h"

namespace MemoryRegistry {

namespace {

bool OpenFails = false;
int WritesLeft = -1;

std::string KeyPath(const std::string& path)
{
    std::string upper = UpperCase(!path.empty() && path[0] == '\\' ? path.substr(1) : path);
    while (!upper.empty() && upper.back() == '\\')
        upper.pop_back();
    return upper;
}

}  // namespace

std::map<std::string, std::shared_ptr<TKey>>& Keys()
{
    static std::map<std::string, std::shared_ptr<TKey>> keys;
    return keys;
}

std::shared_ptr<TKey> Find(const std::string& path)
{
    const auto found = Keys().find(KeyPath(path));
    return found == Keys().end() ? nullptr : found->second;
}

std::shared_ptr<TKey> Create(const std::string& path)
{
    const std::string key = KeyPath(path);
    std::shared_ptr<TKey> created;
    for (std::size_t end = 0; end != std::string::npos;) {
        end = key.find('\\', end + 1);
        auto& slot = Keys()[key.substr(0, end)];
        if (!slot)
            slot = std::make_shared<TKey>();
        created = slot;
    }
    return created;
}

void DeleteTree(const std::string& path)
{
    const std::string key = KeyPath(path);
    for (auto it = Keys().begin(); it != Keys().end();) {
        if (it->first == key || it->first.rfind(key + "\\", 0) == 0) {
            it->second->Deleted = true;
            it = Keys().erase(it);
        } else {
            ++it;
        }
    }
}

void FailOpening(bool fail) { OpenFails = fail; }

void FailWritesAfter(int writes) { WritesLeft = writes; }

bool OpeningFails() { return OpenFails; }

bool WriteAllowed()
{
    if (WritesLeft < 0)
        return true;
    if (WritesLeft == 0)
        return false;
    --WritesLeft;
    return true;
}

}  // namespace MemoryRegistry
