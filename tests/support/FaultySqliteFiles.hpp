/*
 * Puts a layer between SQLite and the default file system of the process, so that a test can make
 * reads or writes fail on demand. The constructor registers a copy of the default VFS with its own
 * Open, which opens the real file and hands SQLite a wrapper around it. Calls on that wrapper go
 * through the static functions of kMethods, which either return the chosen error or forward to the
 * real file. Databases opened through it must be closed before the object is destroyed, since
 * their files point back to it.
 */
#pragma once

#include <sqlite3.h>

#include <optional>

namespace voxtrench::testing {

// While it lives, every SQLite file of the process is opened through it, and its reads or
// writes give the error chosen, as a full disk or a failing one would: the rest is left to the
// system's own files.
class FaultySqliteFiles {
public:
    // The default VFS is looked up before this one is registered as default; the other way round,
    // base_ would find this object and Open would call itself. Members left as copied keep the
    // base's functions.
    FaultySqliteFiles() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = "faulty";
        // SQLite allocates szOsFile bytes for each file it opens, so the size covers the wrapper
        // and, right behind it, whatever the base VFS needs for its own file.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultySqliteFiles() {
        // Unregistering the default leaves SQLite to pick another one, so the base is registered
        // again with the default flag to restore the earlier state.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData points to this object, so a copy would leave
    // both referring to the original.
    FaultySqliteFiles(const FaultySqliteFiles&) = delete;
    FaultySqliteFiles& operator=(const FaultySqliteFiles&) = delete;

    // Empty means calls pass through. The values are looked at on every call, so setting or
    // resetting one also takes effect on files already open; with SQLITE_FULL in writeError, for
    // instance, the next Write returns SQLITE_FULL without touching the file.
    std::optional<int> readError;
    std::optional<int> writeError;

private:
    // SQLite sees only base, which must stay the first member so that its sqlite3_file pointer can
    // be cast to File and back.
    struct File {
        sqlite3_file base;
        FaultySqliteFiles* owner;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static FaultySqliteFiles& Owner(sqlite3_file* file) { return *reinterpret_cast<File*>(file)->owner; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultySqliteFiles*>(vfs->pAppData);
        File* wrapped = reinterpret_cast<File*>(file);
        wrapped->owner = self;
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        // SQLite calls xClose after a failed open too if pMethods is set. It therefore starts as
        // null and gets kMethods only when the base has set its own, so Close never forwards to a
        // file without methods.
        wrapped->base.pMethods = nullptr;
        const int result = self->base_->xOpen(self->base_, name, wrapped->real, flags, outFlags);
        if (wrapped->real->pMethods != nullptr) wrapped->base.pMethods = &kMethods;
        return result;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        if (Owner(f).readError) return *Owner(f).readError;
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (Owner(f).writeError) return *Owner(f).writeError;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    // Changing the length counts as a write and shares writeError, while Sync and the locks are
    // forwarded whatever is set.
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Owner(f).writeError) return *Owner(f).writeError;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    // The shared memory of a write-ahead log is a file too, which every reader grows when it opens
    // the log: on a full disk that fails as SQLite's own files say.
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        // Only a call that may grow the shared memory fails; with extend at 0 an existing region
        // is still mapped.
        if (Owner(f).writeError && extend) return SQLITE_IOERR_SHMSIZE;
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

    // No memory mapping, so that every read passes through Read.
    static constexpr sqlite3_io_methods kMethods = {2,
                                                    &Close,
                                                    &Read,
                                                    &Write,
                                                    &Truncate,
                                                    &Sync,
                                                    &FileSize,
                                                    &Lock,
                                                    &Unlock,
                                                    &CheckReservedLock,
                                                    &FileControl,
                                                    &SectorSize,
                                                    &DeviceCharacteristics,
                                                    &ShmMap,
                                                    &ShmLock,
                                                    &ShmBarrier,
                                                    &ShmUnmap,
                                                    nullptr,
                                                    nullptr};

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
};

}  // namespace voxtrench::testing
