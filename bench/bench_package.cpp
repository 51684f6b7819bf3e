// Checking and unpacking a local firmware package of MIB MiB (256 by default) with the
// program's own code (linkpanel-fwpack --check: the package read once into a scratch copy with
// its SHA-256, header, table and signature checked, then every payload streamed from the copy
// into the image folder with its MD5) against its peer, sha256sum plus md5sum of the same file,
// run side by side: each is run three times in turn, the file in the page cache, and its best
// time kept. The check's peak memory (its resident set) is measured as well: payloads are
// streamed, never held whole.
//
//     bench_package BIN_DIR [MIB]
//
// Goals: at most 1.3 times the peer's time, peak memory under 64 MiB.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kTimeGoal = 1.3;
constexpr double kMemoryGoalMiB = 64;

struct Run
{
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs a program, its standard output to the null device (or to `output`), and waits for it.
Run run(const std::vector<std::string> &arguments, const std::string &output = "/dev/null")
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0)
            dup2(out, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    Run result;
    int status = 0;
    rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return result;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return result;
}

// size bytes that do not compress, made fast (xorshift).
bool writeSample(const fs::path &path, std::uint64_t size, std::uint64_t seed)
{
    std::ofstream out(path, std::ios::binary);
    std::vector<std::uint64_t> block(1 << 17); // 1 MiB
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    while (size > 0 && out) {
        for (std::uint64_t &word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        const std::uint64_t bytes = std::min<std::uint64_t>(size, block.size() * 8);
        out.write(reinterpret_cast<const char *>(block.data()),
                  static_cast<std::streamsize>(bytes));
        size -= bytes;
    }
    return static_cast<bool>(out);
}

std::string firstLine(const fs::path &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_package BIN_DIR [MIB]\n");
        return 2;
    }
    const std::string tool = fs::path(argv[1]) / "linkpanel-fwpack";
    const long mib = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 256;
    if (mib < 4) {
        std::fprintf(stderr, "bench_package: at least 4 MiB\n");
        return 2;
    }
    char pattern[] = "/tmp/linkpanel-bench-package-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("bench_package: mkdtemp");
        return 1;
    }
    const fs::path dir(pattern);
    const auto path = [&](const char *name) { return (dir / name).string(); };
    int result = 1;
    do {
        // The signing pair, as the device maker's (RSA 3072).
        if (!run({"openssl", "genpkey", "-quiet", "-algorithm", "RSA", "-pkeyopt",
                  "rsa_keygen_bits:3072", "-out", path("signing.pem")})
                 .ok
            || !run({"openssl", "pkey", "-in", path("signing.pem"), "-pubout", "-out",
                     path("signing.pub.pem")})
                    .ok) {
            std::fprintf(stderr, "bench_package: openssl could not make a key\n");
            break;
        }
        // A small entry 0 (its RSA blocks are recovered one by one) and the bulk in four
        // images, as a firmware package holds a loader and its partitions.
        const std::uint64_t bulk = static_cast<std::uint64_t>(mib) * 1024 * 1024 - 64 * 1024;
        std::vector<std::string> build{tool, "--build", path("package.bin"), "--key",
                                       path("signing.pem")};
        bool written = writeSample(dir / "loader.img", 40 * 1024, 1);
        build.push_back("loader.img=" + path("loader.img"));
        for (int i = 0; i < 4; ++i) {
            const std::string name = "part" + std::to_string(i) + ".img";
            written = written && writeSample(dir / name, bulk / 4, 2 + i);
            build.push_back(name + "=" + path(name.c_str()));
        }
        if (!written || !run(build).ok) {
            std::fprintf(stderr, "bench_package: the package could not be made\n");
            break;
        }
        for (int i = 0; i < 4; ++i)
            fs::remove(dir / ("part" + std::to_string(i) + ".img"));
        const double packageMiB =
            static_cast<double>(fs::file_size(path("package.bin"))) / (1024.0 * 1024.0);

        const std::vector<std::string> check{
            tool,           "--check", path("package.bin"),    "--into",
            path("images"), "--key",   path("signing.pub.pem")};
        run({"cat", path("package.bin")}); // into the page cache
        Run best;
        double bestSha = 0;
        double bestMd5 = 0;
        double bestPeer = 0;
        bool ok = true;
        for (int round = 0; round < 3 && ok; ++round) {
            const Run sha = run({"sha256sum", path("package.bin")});
            const Run md5 = run({"md5sum", path("package.bin")});
            std::error_code ignored;
            fs::remove_all(dir / "images", ignored); // the check's own clearing is not timed
            const Run ours = run(check, path("check.txt"));
            ok = sha.ok && md5.ok && ours.ok && firstLine(dir / "check.txt") == "ok";
            if (round == 0 || sha.seconds + md5.seconds < bestPeer) {
                bestPeer = sha.seconds + md5.seconds;
                bestSha = sha.seconds;
                bestMd5 = md5.seconds;
            }
            if (round == 0 || ours.seconds < best.seconds)
                best.seconds = ours.seconds;
            best.peakMiB = std::max(best.peakMiB, ours.peakMiB);
        }
        if (!ok) {
            std::fprintf(stderr, "bench_package: the check failed: %s\n",
                         firstLine(dir / "check.txt").c_str());
            break;
        }
        std::printf("package check %.0f MiB: %.2fx sha256sum+md5sum (goal %.1fx; check %.2f s, "
                    "sha256sum %.2f s + md5sum %.2f s, best of 3), peak memory %.2fx goal "
                    "(%.1f MiB; goal %.0f MiB)\n",
                    packageMiB, best.seconds / bestPeer, kTimeGoal, best.seconds, bestSha, bestMd5,
                    best.peakMiB / kMemoryGoalMiB, best.peakMiB, kMemoryGoalMiB);
        result = 0;
    } while (false);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return result;
}
