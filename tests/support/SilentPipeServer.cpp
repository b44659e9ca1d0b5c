#include "tests/support/SilentPipeServer.h"

SilentPipeServer::SilentPipeServer(const std::wstring& name, int instances) {
    const std::wstring path = L"\\\\.\\pipe\\" + name;
    for (int count = 0; count < instances; ++count) {
        auto instance = std::make_unique<Instance>();
        instance->pipe.Reset(CreateNamedPipeW(
            path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE | PIPE_WAIT,
            PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr));
        instance->connected.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!instance->pipe || !instance->connected)
            break;
        instance->overlapped.hEvent = instance->connected.Get();
        // Accepted in the background: nobody waits for the connection, and
        // nothing is ever written to it.
        ConnectNamedPipe(instance->pipe.Get(), &instance->overlapped);
        m_instances.push_back(std::move(instance));
    }
    if (!m_instances.empty())
        m_path = path;
}

SilentPipeServer::~SilentPipeServer() {
    // A pending connection must end before its OVERLAPPED goes away.
    for (const auto& instance : m_instances) {
        CancelIoEx(instance->pipe.Get(), &instance->overlapped);
        DWORD bytes = 0;
        GetOverlappedResult(instance->pipe.Get(), &instance->overlapped, &bytes, TRUE);
    }
}
