#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"

// A named pipe whose server accepts every connection and never writes: a
// client that reads from it waits for ever. Enough instances listen for
// several clients; all are closed when the server goes away.
class SilentPipeServer {
public:
    // name: the pipe's name after "\\.\pipe\".
    explicit SilentPipeServer(const std::wstring& name, int instances = 32);
    ~SilentPipeServer();
    SilentPipeServer(const SilentPipeServer&) = delete;
    SilentPipeServer& operator=(const SilentPipeServer&) = delete;

    // The full path clients open; empty when no instance could be made.
    const std::wstring& Path() const { return m_path; }

private:
    // Stays where it is while its connection is pending: the platform holds
    // the address of its OVERLAPPED.
    struct Instance {
        FileHandle pipe;
        KernelHandle connected;
        OVERLAPPED overlapped{};
    };

    std::wstring m_path;
    std::vector<std::unique_ptr<Instance>> m_instances;
};
