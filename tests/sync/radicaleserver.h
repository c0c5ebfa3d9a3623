#pragma once

#include "support/tempfolder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dayvex::test {

// A port on 127.0.0.1 that nothing listens on: the system picks a free one for a socket bound
// to port 0, which is closed again before the port is used.
inline int freeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t length = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &length) != 0) {
        ::close(s);
        return 0;
    }
    const int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

inline bool portAnswers(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A Radicale server of its own for a test: listening on 127.0.0.1 at a free port, with its
// store and its password file in a temporary folder, started as a child process and stopped
// by its process id.
class RadicaleServer final
{
public:
    static constexpr const char *kProgram = "/usr/bin/radicale";
    static bool available() { return ::access(kProgram, X_OK) == 0; }

    // Users "alice" (password "secret") and "bob" ("hunter2"), plain text in the file. With
    // tls, the server speaks HTTPS with the certificate and key given.
    explicit RadicaleServer(const std::string &certificate = {}, const std::string &key = {})
        : tls_(!certificate.empty())
    {
        {
            std::ofstream users(dir_.file("users"));
            users << "alice:secret\nbob:hunter2\n";
        }
        port_ = freeLoopbackPort();
        std::ofstream config(dir_.file("config"));
        config << "[server]\nhosts = 127.0.0.1:" << port_ << "\n";
        if (tls_)
            config << "ssl = True\ncertificate = " << certificate << "\nkey = " << key << "\n";
        config << "[auth]\ntype = htpasswd\nhtpasswd_filename = " << dir_.file("users")
               << "\nhtpasswd_encryption = plain\n"
               << "[storage]\nfilesystem_folder = " << dir_.file("store") << "\n"
               << "[logging]\nlevel = error\n";
    }
    ~RadicaleServer() { stop(); }
    RadicaleServer(const RadicaleServer &) = delete;
    RadicaleServer &operator=(const RadicaleServer &) = delete;

    // Starts the server and waits, for at most 20 seconds, until it takes connections.
    bool start()
    {
        if (pid_ > 0)
            return true;
        const std::string config = dir_.file("config");
        const std::string log = dir_.file("log");
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            ::execl(kProgram, kProgram, "--config", config.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 400; ++i) {
            if (portAnswers(port_))
                return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        stop();
        return false;
    }

    // Stops the server: SIGTERM, then SIGKILL if it has not ended within five seconds.
    void stop(int signal = SIGTERM)
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, signal);
        int status = 0;
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    int port() const { return port_; }
    std::string url() const
    {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }
    std::string storeFolder() const { return dir_.file("store"); }

private:
    TempFolder dir_;
    bool tls_ = false;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace dayvex::test
