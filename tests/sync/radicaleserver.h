#pragma once

#include "childserver.h"
#include "support/tempfolder.h"

#include <fstream>
#include <string>

namespace dayvex::test {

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

    // Starts the server and waits, for at most 20 seconds, until it takes connections.
    bool start() { return child_.start(kProgram, {"--config", dir_.file("config")}, port_, log()); }
    void stop(int signal = SIGTERM) { child_.stop(signal); }

    int port() const { return port_; }
    std::string url() const
    {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }
    std::string storeFolder() const { return dir_.file("store"); }
    std::string log() const { return dir_.file("log"); }

private:
    TempFolder dir_;
    bool tls_ = false;
    int port_ = 0;
    ChildServer child_;
};

} // namespace dayvex::test
