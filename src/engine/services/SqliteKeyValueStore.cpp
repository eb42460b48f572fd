#include "engine/services/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/services/detail/CheckpointWorker.h"
#include "engine/services/detail/PendingWrites.h"

namespace engine {

namespace {

// Marks a database as ours, so another program's file is never taken for a store.
constexpr int kApplicationId = 0x50434B56;

std::string CreateSchemaSql() {
    return "BEGIN;"
           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
           " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) + ";COMMIT;";
}

// How an attempt to open the file ended.
enum class Verdict { kReady, kUnreadable, kFailed };

struct Attempt {
    Verdict verdict = Verdict::kFailed;
    sqlite3* db = nullptr;
    std::string reason;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a query that answers one row of one column, as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            out.clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

Attempt Fail(sqlite3* db, Verdict verdict, std::string reason) {
    sqlite3_close(db);
    return Attempt{verdict, nullptr, std::move(reason)};
}

// Why a first look at the file failed. SQLite writes its log files beside the store even
// to read it, so a folder that cannot be written is said as such, not as a file that
// cannot be read.
std::string LookFailure(sqlite3* db, int code, const std::filesystem::path& path) {
    if ((code & 0xff) == SQLITE_READONLY) {
        return "cannot write in the data folder " + path.parent_path().string() + " (" +
               path.filename().string() + " keeps its log files beside it): " + sqlite3_errmsg(db);
    }
    return "cannot read " + path.string() + ": " + sqlite3_errmsg(db);
}

Attempt TryOpen(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.string().c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        return Fail(db, Verdict::kFailed, "cannot open " + path.string() + ": " + reason);
    }
    sqlite3_extended_result_codes(db, 1);
    // A file opened for writing that cannot be written is opened read-only: every save would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(db, Verdict::kFailed, "cannot write " + path.string() + ": the file is read-only");
    }
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, 2000);

    std::string answer;
    int code = QueryText(db, "PRAGMA quick_check", answer);
    if (IsDamage(code)) {
        return Fail(db, Verdict::kUnreadable, sqlite3_errstr(code));
    }
    if (code != SQLITE_OK) {
        return Fail(db, Verdict::kFailed, LookFailure(db, code, path));
    }
    if (answer != "ok") {
        // The check's report spans lines; the message must stay one line.
        std::replace(answer.begin(), answer.end(), '\n', ' ');
        return Fail(db, Verdict::kUnreadable, "damaged database: " + answer);
    }

    std::string application_id;
    std::string tables;
    if (QueryText(db, "PRAGMA application_id", application_id) != SQLITE_OK ||
        QueryText(db, "SELECT group_concat(name) FROM sqlite_schema", tables) != SQLITE_OK) {
        return Fail(db, Verdict::kFailed, "cannot read " + path.string() + ": " + sqlite3_errmsg(db));
    }
    const bool empty = tables.empty() && application_id == "0";
    if (!empty) {
        std::string columns;
        const int listed = QueryText(
            db,
            "SELECT group_concat(name || ':' || type) FROM (SELECT name, type FROM pragma_table_info('kv'))",
            columns);
        if (application_id != std::to_string(kApplicationId) || listed != SQLITE_OK ||
            columns != "key:TEXT,int_value:INTEGER,text_value:TEXT") {
            return Fail(db, Verdict::kUnreadable, "not a Pop Cascade store");
        }
    }

    std::string journal;
    if (QueryText(db, "PRAGMA journal_mode = WAL", journal) != SQLITE_OK || journal != "wal" ||
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (empty && sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)) {
        return Fail(db, Verdict::kFailed, "cannot prepare " + path.string() + ": " + sqlite3_errmsg(db));
    }
    return Attempt{Verdict::kReady, db, {}};
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Renames the unreadable file (and its log) out of the way; answers the new name.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    std::filesystem::path aside = WithSuffix(path, stamp);
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = WithSuffix(path, stamp + "-" + std::to_string(n));
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        return aside;
    }
    // A stale log would be replayed into the fresh store; keep it with the file it belongs to.
    std::error_code ignored;
    if (std::filesystem::exists(WithSuffix(path, "-wal"), ignored)) {
        std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(aside, "-wal"), ignored);
    }
    std::filesystem::remove(WithSuffix(path, "-shm"), ignored);
    return aside;
}

// Resets a statement when a read or write is over, so it holds no lock.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// Binds without copying; the statement is reset before the text goes away. An
// empty view may carry no pointer, which SQLite would take for NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

}  // namespace

class SqliteKeyValueStore::Connection {
  public:
    Connection(sqlite3* db, std::filesystem::path path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[nodiscard]] std::string Prepare();

    [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save();
    void BeginFrame();
    void EndFrame();
    void Checkpoint();
    void WaitForCheckpoints();

    [[nodiscard]] const std::string& saveError() const { return saveError_; }
    [[nodiscard]] std::uint64_t failedSaves() const { return failedSaves_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    sqlite3_stmt* FindRow(std::string_view key) const;
    // Outside a frame, commits at once.
    void Taken();
    // Commits every pending write in one transaction, when there are new ones.
    void Commit();
    [[nodiscard]] bool WritePending();
    [[nodiscard]] bool Run(sqlite3_stmt* statement);
    void Failed();
    static int OnLogGrown(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* set_int_ = nullptr;
    sqlite3_stmt* set_text_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    PendingWrites pending_;
    bool inFrame_ = false;
    bool checkpointAfterFrame_ = false;
    // New writes since the last attempt to commit.
    bool dirty_ = false;
    std::string saveError_;
    std::uint64_t failedSaves_ = 0;
    std::unique_ptr<CheckpointWorker> worker_;
};

SqliteKeyValueStore::Opened SqliteKeyValueStore::Open(const std::filesystem::path& path) {
    Attempt attempt = TryOpen(path);
    if (attempt.verdict == Verdict::kUnreadable) {
        std::error_code error;
        const std::filesystem::path aside = MoveAside(path, error);
        if (error) {
            return {nullptr, "the store " + path.string() + " cannot be read (" + attempt.reason +
                                 ") and cannot be moved aside: " + error.message()};
        }
        std::cerr << "popcascade: the saved progress in " << path.string() << " could not be read ("
                  << attempt.reason << "); it was moved to " << aside.string()
                  << " and the game starts from a fresh store.\n";
        attempt = TryOpen(path);
    }
    if (attempt.verdict != Verdict::kReady) {
        return {nullptr, attempt.reason};
    }
    auto connection = std::make_unique<Connection>(attempt.db, path);
    std::string error = connection->Prepare();
    if (!error.empty()) {
        return {nullptr, "cannot prepare " + path.string() + ": " + error};
    }
    return {std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(connection))), {}};
}

SqliteKeyValueStore::Connection::Connection(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)), worker_(std::make_unique<CheckpointWorker>(path_)) {
    // The worker takes over the automatic checkpoint, which would otherwise run
    // inside a commit every thousand pages or so.
    sqlite3_wal_hook(db_, &Connection::OnLogGrown, this);
    // One game per data folder: nobody else should hold the file. If someone
    // does, a write fails at once and is tried again, instead of freezing a frame.
    sqlite3_busy_timeout(db_, 0);
}

SqliteKeyValueStore::Connection::~Connection() {
    dirty_ = dirty_ || !pending_.empty();
    inFrame_ = false;
    Commit();
    worker_.reset();
    for (sqlite3_stmt* statement :
         {select_, set_int_, set_text_, delete_, delete_all_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    // Closing the last connection checkpoints and removes the log.
    sqlite3_close(db_);
}

std::string SqliteKeyValueStore::Connection::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, "SELECT int_value, text_value FROM kv WHERE key = ?1"},
        {&set_int_,
         "INSERT INTO kv(key, int_value, text_value) VALUES(?1, ?2, NULL)"
         " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL"},
        {&set_text_,
         "INSERT INTO kv(key, int_value, text_value) VALUES(?1, NULL, ?2)"
         " ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&delete_all_, "DELETE FROM kv"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
    }
    return {};
}

sqlite3_stmt* SqliteKeyValueStore::Connection::FindRow(std::string_view key) const {
    BindText(select_, 1, key);
    const int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        return select_;
    }
    if (code != SQLITE_DONE) {
        std::cerr << "popcascade: cannot read '" << key << "' from " << path_.string() << ": "
                  << sqlite3_errmsg(db_) << "\n";
    }
    return nullptr;
}

std::optional<std::int32_t> SqliteKeyValueStore::Connection::GetInt(std::string_view key) const {
    if (const PendingWrites::Entry* pending = pending_.Find(key)) {
        return pending->kind == PendingWrites::Kind::Int ? std::optional(pending->number) : std::nullopt;
    }
    if (pending_.wiped()) {
        return std::nullopt;
    }
    const ResetOnExit reset(select_);
    sqlite3_stmt* row = FindRow(key);
    if (row == nullptr || sqlite3_column_type(row, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    // Only this class writes the file, so a wider number means someone else did: it
    // reads as the nearest one that fits.
    return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(sqlite3_column_int64(row, 0),
                                                               std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::string> SqliteKeyValueStore::Connection::GetString(std::string_view key) const {
    if (const PendingWrites::Entry* pending = pending_.Find(key)) {
        return pending->kind == PendingWrites::Kind::Text ? std::optional(pending->text) : std::nullopt;
    }
    if (pending_.wiped()) {
        return std::nullopt;
    }
    const ResetOnExit reset(select_);
    sqlite3_stmt* row = FindRow(key);
    if (row == nullptr || sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
}

bool SqliteKeyValueStore::Connection::HasKey(std::string_view key) const {
    if (const PendingWrites::Entry* pending = pending_.Find(key)) {
        return pending->kind != PendingWrites::Kind::Deleted;
    }
    if (pending_.wiped()) {
        return false;
    }
    const ResetOnExit reset(select_);
    return FindRow(key) != nullptr;
}

void SqliteKeyValueStore::Connection::SetInt(std::string_view key, std::int32_t value) {
    pending_.SetInt(key, value);
    Taken();
}

void SqliteKeyValueStore::Connection::SetString(std::string_view key, std::string_view value) {
    pending_.SetText(key, value);
    Taken();
}

void SqliteKeyValueStore::Connection::DeleteKey(std::string_view key) {
    pending_.Delete(key);
    Taken();
}

void SqliteKeyValueStore::Connection::DeleteAll() {
    pending_.Wipe();
    Taken();
}

void SqliteKeyValueStore::Connection::Taken() {
    dirty_ = true;
    if (!inFrame_) {
        Commit();
    }
}

void SqliteKeyValueStore::Connection::Save() {
    if (!inFrame_) {
        Commit();
    }
}

void SqliteKeyValueStore::Connection::BeginFrame() {
    inFrame_ = true;
}

void SqliteKeyValueStore::Connection::EndFrame() {
    inFrame_ = false;
    Commit();
    // Asked for during the frame (a level end): it folds in what the frame committed.
    if (checkpointAfterFrame_) {
        checkpointAfterFrame_ = false;
        worker_->Request();
    }
}

bool SqliteKeyValueStore::Connection::Run(sqlite3_stmt* statement) {
    const ResetOnExit reset(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool SqliteKeyValueStore::Connection::WritePending() {
    if (pending_.wiped() && !Run(delete_all_)) {
        return false;
    }
    for (const PendingWrites::Entry& entry : pending_.entries()) {
        sqlite3_stmt* statement = delete_;
        BindText(statement, 1, entry.key);
        if (entry.kind == PendingWrites::Kind::Int) {
            statement = set_int_;
            BindText(statement, 1, entry.key);
            sqlite3_bind_int(statement, 2, entry.number);
        } else if (entry.kind == PendingWrites::Kind::Text) {
            statement = set_text_;
            BindText(statement, 1, entry.key);
            BindText(statement, 2, entry.text);
        }
        if (!Run(statement)) {
            return false;
        }
    }
    return true;
}

void SqliteKeyValueStore::Connection::Commit() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    const CheckpointWorker::WriteTurn turn(*worker_);
    if (!Run(begin_)) {
        Failed();
        return;
    }
    if (!WritePending() || !Run(commit_)) {
        Failed();
        // The transaction may already be gone (SQLite rolls back on some errors).
        if (sqlite3_get_autocommit(db_) == 0) {
            (void)Run(rollback_);
        }
        return;
    }
    pending_.Clear();
    if (!saveError_.empty()) {
        std::cerr << "popcascade: progress is saved to " << path_.string() << " again\n";
        saveError_.clear();
    }
}

void SqliteKeyValueStore::Connection::Failed() {
    ++failedSaves_;
    const bool first = saveError_.empty();
    saveError_ = "cannot save progress to " + path_.string() + ": " + sqlite3_errmsg(db_);
    // A run of failures is reported once, not sixty times a second.
    if (first) {
        std::cerr << "popcascade: " << saveError_ << "; trying again with the next change\n";
    }
}

void SqliteKeyValueStore::Connection::WaitForCheckpoints() {
    worker_->WaitIdle();
}

void SqliteKeyValueStore::Connection::Checkpoint() {
    if (inFrame_) {
        checkpointAfterFrame_ = true;
    } else {
        worker_->Request();
    }
}

int SqliteKeyValueStore::Connection::OnLogGrown(void* self, sqlite3* db, const char* /*name*/, int pages) {
    if (pages >= SqliteKeyValueStore::MaxLogPages) {
        // Writes without a pause leave the worker's checkpoints always behind the
        // end of the log, which then never starts over; folded in here, where no
        // write can come between, it does.
        (void)sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= SqliteKeyValueStore::CheckpointPages) {
        // About where SQLite itself would checkpoint, but off the game's thread.
        static_cast<Connection*>(self)->worker_->Request();
    }
    return SQLITE_OK;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

std::optional<std::int32_t> SqliteKeyValueStore::GetInt(std::string_view key) const {
    return connection_->GetInt(key);
}

std::optional<std::string> SqliteKeyValueStore::GetString(std::string_view key) const {
    return connection_->GetString(key);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    return connection_->HasKey(key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    connection_->SetInt(key, value);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    connection_->SetString(key, value);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    connection_->DeleteKey(key);
}

void SqliteKeyValueStore::DeleteAll() {
    connection_->DeleteAll();
}

void SqliteKeyValueStore::Save() {
    connection_->Save();
}

void SqliteKeyValueStore::BeginFrame() {
    connection_->BeginFrame();
}

void SqliteKeyValueStore::EndFrame() {
    connection_->EndFrame();
}

void SqliteKeyValueStore::Checkpoint() {
    connection_->Checkpoint();
}

void SqliteKeyValueStore::WaitForCheckpoints() {
    connection_->WaitForCheckpoints();
}

std::string SqliteKeyValueStore::saveError() const {
    return connection_->saveError();
}

std::uint64_t SqliteKeyValueStore::failedSaves() const {
    return connection_->failedSaves();
}

const std::filesystem::path& SqliteKeyValueStore::path() const {
    return connection_->path();
}

}  // namespace engine
