#pragma once
// Names for components merged into a document: a name already taken gets a
// visible suffix " (2)", " (3)", ... so that no component is mistaken for
// another. The suffixed name still fits the record's name field with its
// NUL; the base name is cut at a GBK character boundary when it must be.
#include <string>
#include <string_view>
#include <unordered_set>

class ComponentNames {
public:
    // Takes `existing` (GBK bytes) as already used.
    void take(std::string_view existing) { m_taken.emplace(existing); }
    // `name` itself when free, or else the first free suffixed form; the
    // result counts as taken from now on.
    std::string unique(std::string_view name);

    // The name with suffix " (n)", the base cut to fit the field.
    static std::string suffixed(std::string_view name, int n);

private:
    std::unordered_set<std::string> m_taken;
};
