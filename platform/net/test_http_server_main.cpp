// test_http_server: runs a command while the loopback test server serves a folder, for playtests of
// feeds and pictures. Every "@SERVER@" in the command's arguments becomes the server's address:
//
//   test_http_server tests/fixtures/net truckyard --play feed.play
//       --setting feeds.moreGames=@SERVER@/files/feed.xml                (one command line)
//
// Exits with the command's exit code (127 when it cannot be started).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/net/test_http_server.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: test_http_server FOLDER COMMAND [ARGS...]  (@SERVER@ in ARGS: the address)\n");
        return 2;
    }
    net::testing::TestHttpServer server(argv[1]);
    const std::string address = server.url("");
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        for (std::size_t at = a.find("@SERVER@"); at != std::string::npos; at = a.find("@SERVER@", at + address.size()))
            a.replace(at, 8, address);
        args.push_back(std::move(a));
    }
    std::vector<char*> raw;
    for (std::string& a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(raw[0], raw.data());
        std::perror("test_http_server: cannot run the command");
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) < 0)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
