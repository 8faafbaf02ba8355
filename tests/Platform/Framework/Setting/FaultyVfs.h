// A SQLite file layer for the settings-store tests that passes everything to the real one but
// can fail or hold the store's files on demand: an open that fails, a read-only open, a read
// error, a log sync that waits for the test and then fails or succeeds. Tests run as root, where
// permissions cannot make a file unreadable, so faults are made here instead. Installed as the
// default layer for the object's lifetime; only files whose path starts with `target` are touched.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Platform::Framework::Testing {

class FaultyVfs
{
public:
    explicit FaultyVfs(std::string target) : m_Target(std::move(target))
    {
        m_Real = sqlite3_vfs_find(nullptr);
        if (!m_Real) {
            throw std::runtime_error("no SQLite file layer to wrap");
        }
        m_Vfs.iVersion = 2;
        m_Vfs.szOsFile = static_cast<int>(realFileOffset() + static_cast<std::size_t>(m_Real->szOsFile));
        m_Vfs.mxPathname = m_Real->mxPathname;
        m_Vfs.zName = "quorvale-test-faulty";
        m_Vfs.pAppData = this;
        m_Vfs.xOpen = &FaultyVfs::open;
        m_Vfs.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
            return self(v)->m_Real->xDelete(self(v)->m_Real, name, syncDir);
        };
        m_Vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return self(v)->m_Real->xAccess(self(v)->m_Real, name, flags, out);
        };
        m_Vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return self(v)->m_Real->xFullPathname(self(v)->m_Real, name, n, out);
        };
        m_Vfs.xDlOpen = [](sqlite3_vfs* v, const char* name) {
            return self(v)->m_Real->xDlOpen(self(v)->m_Real, name);
        };
        m_Vfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { self(v)->m_Real->xDlError(self(v)->m_Real, n, out); };
        m_Vfs.xDlSym = [](sqlite3_vfs* v, void* handle, const char* symbol) {
            return self(v)->m_Real->xDlSym(self(v)->m_Real, handle, symbol);
        };
        m_Vfs.xDlClose = [](sqlite3_vfs* v, void* handle) { self(v)->m_Real->xDlClose(self(v)->m_Real, handle); };
        m_Vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return self(v)->m_Real->xRandomness(self(v)->m_Real, n, out);
        };
        m_Vfs.xSleep = [](sqlite3_vfs* v, int us) { return self(v)->m_Real->xSleep(self(v)->m_Real, us); };
        m_Vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) {
            return self(v)->m_Real->xCurrentTime(self(v)->m_Real, out);
        };
        m_Vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return self(v)->m_Real->xGetLastError(self(v)->m_Real, n, out);
        };
        m_Vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return self(v)->m_Real->xCurrentTimeInt64(self(v)->m_Real, out);
        };

        m_Methods.iVersion = 3;
        m_Methods.xClose = [](sqlite3_file* f) {
            int rc = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return rc;
        };
        m_Methods.xRead = [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
            if (file(f)->Main && owner(f)->ReadError.load() != 0) {
                return owner(f)->ReadError.load();
            }
            return real(f)->pMethods->xRead(real(f), data, n, at);
        };
        m_Methods.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xWrite(real(f), data, n, at);
        };
        m_Methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m_Methods.xSync = [](sqlite3_file* f, int flags) {
            if (file(f)->Wal) {
                ++owner(f)->m_LogSyncs;
                if (int rc = owner(f)->atLogSync(); rc != SQLITE_OK) {
                    return rc;
                }
            }
            return real(f)->pMethods->xSync(real(f), flags);
        };
        m_Methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        m_Methods.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        m_Methods.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        m_Methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m_Methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m_Methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m_Methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        m_Methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        m_Methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m_Methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m_Methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        };
        m_Methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, n, out);
        };
        m_Methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };

        if (sqlite3_vfs_register(&m_Vfs, 1) != SQLITE_OK) {
            throw std::runtime_error("cannot install the test file layer");
        }
    }
    ~FaultyVfs()
    {
        ReleaseLogSync(SQLITE_OK);
        sqlite3_vfs_unregister(&m_Vfs);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Opening the store's main file fails with this code (0: it does not).
    std::atomic<int> OpenError{0};
    // The store's main file opens read-only, as on a read-only disk.
    std::atomic<bool> OpenReadOnly{false};
    // Reads of the store's main file fail with this code (0: they do not).
    std::atomic<int> ReadError{0};

    // How many times the store's log was synced.
    int LogSyncs() const { return m_LogSyncs.load(); }

    // The next syncs of the store's log wait until ReleaseLogSync (or ten seconds at most).
    void HoldLogSync()
    {
        std::lock_guard lock(m_Mutex);
        m_Hold = true;
        m_Held = false;
    }
    // Waits (up to a few seconds) until a sync is held; false when none came.
    bool WaitUntilLogSyncHeld()
    {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_Held; });
    }
    // Lets held syncs go on; `result` other than SQLITE_OK makes the held one fail with it.
    void ReleaseLogSync(int result)
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Hold = false;
            m_HeldResult = result;
        }
        m_Changed.notify_all();
    }

private:
    struct File
    {
        sqlite3_file Base;
        FaultyVfs* Owner;
        bool Main;
        bool Wal;
    };

    static FaultyVfs* self(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData); }
    static std::size_t realFileOffset() { return (sizeof(File) + 15) / 16 * 16; }
    static File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static FaultyVfs* owner(sqlite3_file* f) { return file(f)->Owner; }
    static sqlite3_file* real(sqlite3_file* f)
    {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + realFileOffset());
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        FaultyVfs* me = self(vfs);
        File* mine = file(f);
        mine->Base.pMethods = nullptr;
        mine->Owner = me;
        bool ours = name && std::strncmp(name, me->m_Target.c_str(), me->m_Target.size()) == 0;
        mine->Main = ours && (flags & SQLITE_OPEN_MAIN_DB) != 0;
        mine->Wal = ours && (flags & SQLITE_OPEN_WAL) != 0;
        if (mine->Main && me->OpenError.load() != 0) {
            return me->OpenError.load();
        }
        if (mine->Main && me->OpenReadOnly.load()) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = me->m_Real->xOpen(me->m_Real, name, real(f), flags, outFlags);
        if (real(f)->pMethods) {
            mine->Base.pMethods = &me->m_Methods;
        }
        return rc;
    }

    int atLogSync()
    {
        std::unique_lock lock(m_Mutex);
        if (!m_Hold) {
            return SQLITE_OK;
        }
        m_Held = true;
        m_Changed.notify_all();
        // A store that writes on the thread that waits for this sync would never let it go: give up
        // after a while so the test fails instead of hanging.
        if (!m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return !m_Hold; })) {
            m_Hold = false;
            return SQLITE_OK;
        }
        int result = m_HeldResult;
        m_HeldResult = SQLITE_OK;
        return result;
    }

    std::string m_Target;
    sqlite3_vfs* m_Real = nullptr;
    sqlite3_vfs m_Vfs{};
    sqlite3_io_methods m_Methods{};
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Hold = false;
    bool m_Held = false;
    int m_HeldResult = SQLITE_OK;
    std::atomic<int> m_LogSyncs{0};
};

} // namespace Platform::Framework::Testing
