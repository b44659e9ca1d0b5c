/*
 * Fills a singly linked list with the subkey names under the services registry key, starting in
 * the caller's head node, each name calloc'd at ServiceKeyNameLength units; FreeServiceKeyList
 * later releases every node after head and head's name, leaving head empty for reuse.
 */
#include "catalog/ScanServices.h"

#include <cstdlib>

#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"

namespace {

wchar_t* NewKeyName() {
    return static_cast<wchar_t*>(std::calloc(ServiceKeyNameLength, sizeof(wchar_t)));
}

} // namespace

int EnumServiceKeys(ServiceKeyNode* head) {
    RegistryKey services;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServicesKeyPath, 0, KEY_READ, services.Receive()) !=
        ERROR_SUCCESS)
        return -1;
    // Each call names the current node; a new empty node follows every name,
    // so the last node is always the one that received nothing.
    ServiceKeyNode* previous = nullptr;
    ServiceKeyNode* current = head;
    current->name = NewKeyName();
    LSTATUS result = ERROR_SUCCESS;
    // The loop also ends when calloc fails, leaving that node's name null.
    for (DWORD index = 0; current->name; ++index) {
        DWORD length = ServiceKeyNameLength;
        result = RegEnumKeyExW(services.Get(), index, current->name, &length, nullptr, nullptr,
                               nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        current->next = new ServiceKeyNode{NewKeyName(), nullptr};
        previous = current;
        current = current->next;
    }
    // The trailing node received no name: with three keys, the fourth node gets
    // ERROR_NO_MORE_ITEMS and is deleted, so three remain; when nothing was read, head keeps a
    // null name and the result is -1.
    std::free(current->name);
    current->name = nullptr;
    if (previous) {
        delete current;
        previous->next = nullptr;
    }
    return result == ERROR_NO_MORE_ITEMS && previous ? 0 : -1;
}

void FreeServiceKeyList(ServiceKeyNode* head) {
    ServiceKeyNode* node = head->next;
    while (node) {
        ServiceKeyNode* next = node->next;
        std::free(node->name);
        delete node;
        node = next;
    }
    std::free(head->name);
    head->name = nullptr;
    head->next = nullptr;
}
