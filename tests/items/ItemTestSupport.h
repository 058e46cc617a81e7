#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "items/ItemDatabase.h"

namespace items_test {

// A loaded database offered at the database's path in the resource store for the life of the
// object, so the static queries and Item::Create find it.
class ScopedDatabase {
public:
    explicit ScopedDatabase(std::vector<Varkon::Items::ItemCategory> categories,
                            Varkon::Items::ItemPropertyDefinitionList properties = {})
        : m_Database(std::make_unique<Varkon::Items::ItemDatabase>("ItemDatabase", std::move(categories),
                                                                   std::move(properties))) {
        m_Database->OnLoaded();
        Varkon::Items::ItemDatabase* database = m_Database.get();
        m_Source = engine::Resources::AddSource([database](std::string_view folder, std::vector<engine::Asset*>& out) {
            if (folder == Varkon::Items::ItemDatabase::AssetPath) out.push_back(database);
        });
    }
    ~ScopedDatabase() { engine::Resources::RemoveSource(m_Source); }
    ScopedDatabase(const ScopedDatabase&) = delete;
    ScopedDatabase& operator=(const ScopedDatabase&) = delete;

    Varkon::Items::ItemDatabase& operator*() const { return *m_Database; }
    Varkon::Items::ItemDatabase* operator->() const { return m_Database.get(); }

private:
    std::unique_ptr<Varkon::Items::ItemDatabase> m_Database;
    int m_Source = 0;
};

}  // namespace items_test
