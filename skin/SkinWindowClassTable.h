#pragma once

#include <windows.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

class CXTPSkinObject;

// The kind of skin object one or more window classes get: a factory, shared
// by every class name of that kind. A kind without factory gives no object.
class CXTPSkinObjectClassInfo {
public:
    using Factory = CXTPSkinObject* (*)();

    CXTPSkinObjectClassInfo(const wchar_t* kindName, Factory factory)
        : m_kindName(kindName), m_factory(factory) {}

    // A new object of this kind with no reference taken yet; none for a kind
    // without factory.
    CXTPSkinObject* CreateObject() const;
    const wchar_t* GetKindName() const { return m_kindName; }

private:
    const wchar_t* m_kindName;
    Factory m_factory;
};

// Window class name (any case) to the kind of skin object its windows get.
class CXTPSkinWindowClassTable {
public:
    // The program's table: every class name with its kind, in the order in
    // which the kinds are listed.
    CXTPSkinWindowClassTable();

    // Enters the names with one shared kind; a name entered before keeps its
    // first kind.
    void AddClasses(std::initializer_list<const wchar_t*> classNames,
                    std::shared_ptr<CXTPSkinObjectClassInfo> kind);
    // The kind of that class name, or none when the table does not list it.
    const CXTPSkinObjectClassInfo* Find(const wchar_t* className) const;

private:
    std::map<std::wstring, std::shared_ptr<CXTPSkinObjectClassInfo>> m_classes;
};
