// faultfs: a passthrough filesystem in user space that misbehaves on request,
// for tests of how a program copes with a filesystem that lies or hangs.
//
//   sorvind-faultfs SOURCE MOUNTPOINT [FAULT ...] [FUSE options]
//
// Every file and folder of SOURCE appears at MOUNTPOINT; what is done there is
// done to SOURCE, with these faults (each optional, any combination):
//
//   --short-reads=N     every read answers at most N bytes (the files are
//                       opened with direct_io, so the reader sees each short
//                       answer as the kernel's read gives it)
//   --block=TEXT        a read of a file whose name contains TEXT never
//                       answers, like a dead network share, until the
//                       program is killed (every read waiting then fails with
//                       ENOTCONN; the mount stays until unmounted)
//   --block-writes=TEXT the same for a write to a file whose name contains
//                       TEXT (a disk that stopped taking data)
//   --fail-reads=TEXT   a read of a file whose name contains TEXT fails (EIO)
//   --corrupt=TEXT      a read of a file whose name contains TEXT answers other
//                       bytes than were written: every byte inverted
//   --end-reads-at=N    reads end at byte N (a read from there answers 0
//                       bytes) while the size stays as it is: a file that
//                       ends early
//   --hide=TEXT         a file whose name contains TEXT is not there to a
//                       look or a listing, yet stands: making a file under
//                       that name exclusively fails (EEXIST), a rename over it
//                       replaces it, as when a file is saved under the name
//                       between a check and a rename
//   --fake-times        times as a filesystem that keeps no change time gives
//                       them: whole seconds, the change time equal to the
//                       last write
//   --no-noreplace      a rename that must not replace (RENAME_NOREPLACE)
//                       fails with EINVAL, as where the filesystem cannot
//                       refuse to replace
//   --link-error=E      a hard link fails with errno E (1 for EPERM: no hard
//                       links here; 5 for EIO: a failing device)
//   --pid-file=FILE     the process id of the program serving the mount is
//                       written to FILE once it serves (to kill it: see
//                       --block)
//
// The program mounts, then goes to the background (unless -f is given) and
// ends when the filesystem is unmounted. It checks permissions as the kernel
// does for a local filesystem (default_permissions) and lets every user in
// (allow_other, which needs root or user_allow_other in /etc/fuse.conf).
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

struct options {
    char* source;
    unsigned shortReads;
    char* block;
    char* blockWrites;
    char* failReads;
    char* corrupt;
    int fakeTimes;
    int noNoReplace;
    int linkError;
    char* pidFile;
    long endReadsAt;
    char* hide;
};

static struct options opts;
static int sourceFd = -1;

#define OPTION(t, p) \
    { t, offsetof(struct options, p), 1 }
static const struct fuse_opt optionSpecs[] = {
    OPTION("--short-reads=%u", shortReads),
    OPTION("--block=%s", block),
    OPTION("--block-writes=%s", blockWrites),
    OPTION("--fail-reads=%s", failReads),
    OPTION("--corrupt=%s", corrupt),
    OPTION("--fake-times", fakeTimes),
    OPTION("--no-noreplace", noNoReplace),
    OPTION("--link-error=%d", linkError),
    OPTION("--pid-file=%s", pidFile),
    OPTION("--end-reads-at=%ld", endReadsAt),
    OPTION("--hide=%s", hide),
    FUSE_OPT_END,
};

// Paths inside SOURCE, relative to its descriptor: "/a/b" -> "a/b", "/" -> ".".
static const char* rel(const char* path) {
    while (*path == '/') {
        ++path;
    }
    return *path ? path : ".";
}

static int matches(const char* path, const char* text) {
    return text && *text && strstr(path, text) != NULL;
}

static int fail(void) {
    return -errno;
}

static void fakeTimes(struct stat* st) {
    if (!opts.fakeTimes) {
        return;
    }
    st->st_mtim.tv_nsec = 0;
    st->st_atim.tv_nsec = 0;
    st->st_ctim = st->st_mtim;
}

static void* init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    cfg->use_ino = 1;  // the inode numbers of SOURCE, as a program comparing files needs
    // Nothing cached: every look sees SOURCE as it stands now.
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    // Here the program serves the mount, in the background already.
    if (opts.pidFile) {
        FILE* file = fopen(opts.pidFile, "w");
        if (file) {
            fprintf(file, "%ld\n", (long)getpid());
            fclose(file);
        }
    }
    return NULL;
}

static int getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    if (!fi && matches(path, opts.hide)) {
        return -ENOENT;
    }
    const int r =
        fi ? fstat((int)fi->fh, st) : fstatat(sourceFd, rel(path), st, AT_SYMLINK_NOFOLLOW);
    if (r != 0) {
        return fail();
    }
    fakeTimes(st);
    return 0;
}

static int readlinkOp(const char* path, char* buf, size_t size) {
    const ssize_t n = readlinkat(sourceFd, rel(path), buf, size - 1);
    if (n < 0) {
        return fail();
    }
    buf[n] = '\0';
    return 0;
}

static int readdirOp(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset,
                     struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)offset;
    (void)fi;
    (void)flags;
    const int fd = openat(sourceFd, rel(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return fail();
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return fail();
    }
    struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (matches(entry->d_name, opts.hide)) {
            continue;
        }
        struct stat st = {0};
        st.st_ino = entry->d_ino;
        st.st_mode = (mode_t)DTTOIF(entry->d_type);
        if (fill(buf, entry->d_name, &st, 0, 0)) {
            break;
        }
    }
    closedir(dir);
    return 0;
}

static int mkdirOp(const char* path, mode_t mode) {
    return mkdirat(sourceFd, rel(path), mode) == 0 ? 0 : fail();
}

static int unlinkOp(const char* path) {
    return unlinkat(sourceFd, rel(path), 0) == 0 ? 0 : fail();
}

static int rmdirOp(const char* path) {
    return unlinkat(sourceFd, rel(path), AT_REMOVEDIR) == 0 ? 0 : fail();
}

static int symlinkOp(const char* to, const char* path) {
    return symlinkat(to, sourceFd, rel(path)) == 0 ? 0 : fail();
}

static int renameOp(const char* from, const char* to, unsigned int flags) {
    if (opts.noNoReplace && (flags & RENAME_NOREPLACE)) {
        return -EINVAL;
    }
    return renameat2(sourceFd, rel(from), sourceFd, rel(to), flags) == 0 ? 0 : fail();
}

static int linkOp(const char* from, const char* to) {
    if (opts.linkError) {
        return -opts.linkError;
    }
    return linkat(sourceFd, rel(from), sourceFd, rel(to), 0) == 0 ? 0 : fail();
}

static int chmodOp(const char* path, mode_t mode, struct fuse_file_info* fi) {
    const int r = fi ? fchmod((int)fi->fh, mode) : fchmodat(sourceFd, rel(path), mode, 0);
    return r == 0 ? 0 : fail();
}

static int chownOp(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
    const int r = fi ? fchown((int)fi->fh, uid, gid)
                     : fchownat(sourceFd, rel(path), uid, gid, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : fail();
}

static int truncateOp(const char* path, off_t size, struct fuse_file_info* fi) {
    if (fi) {
        return ftruncate((int)fi->fh, size) == 0 ? 0 : fail();
    }
    const int fd = openat(sourceFd, rel(path), O_WRONLY);
    if (fd < 0) {
        return fail();
    }
    const int r = ftruncate(fd, size) == 0 ? 0 : fail();
    close(fd);
    return r;
}

static int utimensOp(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
    const int r =
        fi ? futimens((int)fi->fh, tv) : utimensat(sourceFd, rel(path), tv, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : fail();
}

// Reads go straight to the reader, uncached, where a fault shapes them.
static void directWhereFaulty(const char* path, struct fuse_file_info* fi) {
    fi->direct_io = opts.shortReads || opts.endReadsAt || matches(path, opts.block) ||
                    matches(path, opts.blockWrites) || matches(path, opts.failReads) ||
                    matches(path, opts.corrupt);
}

static int openOp(const char* path, struct fuse_file_info* fi) {
    const int fd = openat(sourceFd, rel(path), fi->flags & ~O_NOFOLLOW);
    if (fd < 0) {
        return fail();
    }
    fi->fh = (uint64_t)fd;
    directWhereFaulty(path, fi);
    return 0;
}

static int createOp(const char* path, mode_t mode, struct fuse_file_info* fi) {
    const int fd = openat(sourceFd, rel(path), fi->flags | O_CREAT, mode);
    if (fd < 0) {
        return fail();
    }
    fi->fh = (uint64_t)fd;
    directWhereFaulty(path, fi);
    return 0;
}

static int readOp(const char* path, char* buf, size_t size, off_t offset,
                  struct fuse_file_info* fi) {
    if (matches(path, opts.block)) {
        for (;;) {
            pause();  // until the connection is aborted and the process ends
        }
    }
    if (matches(path, opts.failReads)) {
        return -EIO;
    }
    if (opts.shortReads && size > opts.shortReads) {
        size = opts.shortReads;
    }
    if (opts.endReadsAt > 0) {
        if (offset >= opts.endReadsAt) {
            return 0;
        }
        if ((long)size > opts.endReadsAt - offset) {
            size = (size_t)(opts.endReadsAt - offset);
        }
    }
    const ssize_t n = pread((int)fi->fh, buf, size, offset);
    if (n < 0) {
        return fail();
    }
    if (matches(path, opts.corrupt)) {
        for (ssize_t i = 0; i < n; ++i) {
            buf[i] = (char)~buf[i];
        }
    }
    return (int)n;
}

static int writeOp(const char* path, const char* buf, size_t size, off_t offset,
                   struct fuse_file_info* fi) {
    if (matches(path, opts.blockWrites)) {
        for (;;) {
            pause();
        }
    }
    const ssize_t n = pwrite((int)fi->fh, buf, size, offset);
    return n < 0 ? fail() : (int)n;
}

static int statfsOp(const char* path, struct statvfs* st) {
    (void)path;
    return fstatvfs(sourceFd, st) == 0 ? 0 : fail();
}

static int flushOp(const char* path, struct fuse_file_info* fi) {
    (void)path;
    // A close of a duplicate reports what a close of the file would.
    const int fd = dup((int)fi->fh);
    if (fd < 0) {
        return fail();
    }
    return close(fd) == 0 ? 0 : fail();
}

static int releaseOp(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int fsyncOp(const char* path, int dataOnly, struct fuse_file_info* fi) {
    (void)path;
    const int r = dataOnly ? fdatasync((int)fi->fh) : fsync((int)fi->fh);
    return r == 0 ? 0 : fail();
}

static int accessOp(const char* path, int mask) {
    return faccessat(sourceFd, rel(path), mask, AT_EACCESS) == 0 ? 0 : fail();
}

static const struct fuse_operations operations = {
    .getattr = getattr,
    .readlink = readlinkOp,
    .mkdir = mkdirOp,
    .unlink = unlinkOp,
    .rmdir = rmdirOp,
    .symlink = symlinkOp,
    .rename = renameOp,
    .link = linkOp,
    .chmod = chmodOp,
    .chown = chownOp,
    .truncate = truncateOp,
    .open = openOp,
    .read = readOp,
    .write = writeOp,
    .statfs = statfsOp,
    .flush = flushOp,
    .release = releaseOp,
    .fsync = fsyncOp,
    .readdir = readdirOp,
    .init = init,
    .access = accessOp,
    .create = createOp,
    .utimens = utimensOp,
};

// The first argument that is not an option is SOURCE; the next, the mount
// point, goes to FUSE.
static int takeSource(void* data, const char* arg, int key, struct fuse_args* args) {
    (void)data;
    (void)args;
    if (key == FUSE_OPT_KEY_NONOPT && !opts.source) {
        opts.source = realpath(arg, NULL);
        if (!opts.source) {
            fprintf(stderr, "faultfs: %s: %s\n", arg, strerror(errno));
            exit(2);
        }
        return 0;
    }
    return 1;
}

int main(int argc, char* argv[]) {
    struct fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &opts, optionSpecs, takeSource) != 0 || !opts.source) {
        fprintf(
            stderr,
            "usage: %s SOURCE MOUNTPOINT [--short-reads=N] [--block=TEXT] [--block-writes=TEXT] "
            "[--fail-reads=TEXT] [--corrupt=TEXT] [--fake-times] [--no-noreplace] "
            "[--link-error=ERRNO] [--end-reads-at=N] [--hide=TEXT] [--pid-file=FILE] "
            "[FUSE options]\n",
            argv[0]);
        return 2;
    }
    sourceFd = open(opts.source, O_RDONLY | O_DIRECTORY);
    if (sourceFd < 0) {
        fprintf(stderr, "faultfs: %s: %s\n", opts.source, strerror(errno));
        return 2;
    }
    umask(0);  // the modes asked for are the modes made
    fuse_opt_add_arg(&args, "-odefault_permissions,allow_other,fsname=faultfs,subtype=faultfs");
    const int status = fuse_main(args.argc, args.argv, &operations, NULL);
    fuse_opt_free_args(&args);
    return status;
}
