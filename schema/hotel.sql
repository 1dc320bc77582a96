-- The hotel database. Names and column order are the program's own; text
-- compares without regard to case; money is BIGINT ten-thousandths; dates
-- are 'YYYY-MM-DD' text, moments 'YYYY-MM-DD HH:MM:SS', times 'HH:MM:SS'.
-- Work tables are not here: each connection makes them (worktables.sql).

-- Users. Password holds an Argon2id hash, never the password.
CREATE TABLE user1 (
    "user"      TEXT COLLATE NOCASE NOT NULL UNIQUE,
    user_id     TEXT COLLATE NOCASE NOT NULL UNIQUE,
    Password    TEXT,
    Flag        TEXT,
    kelompok    TEXT COLLATE NOCASE
);

-- Per-user document counters.
CREATE TABLE hitung (
    user_id     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    RV          INTEGER NOT NULL DEFAULT 0,
    ci          INTEGER NOT NULL DEFAULT 0,
    tg          INTEGER NOT NULL DEFAULT 0,
    bl          INTEGER NOT NULL DEFAULT 0,
    ex          INTEGER NOT NULL DEFAULT 0,
    ns          INTEGER NOT NULL DEFAULT 0,
    rt          INTEGER NOT NULL DEFAULT 0,
    ks          INTEGER NOT NULL DEFAULT 0,
    AV          INTEGER NOT NULL DEFAULT 0,
    tn          INTEGER NOT NULL DEFAULT 0
);

-- Today's activity log; urut keeps the order of appends.
CREATE TABLE LogActivity_temp (
    tanggal     TEXT,
    jam         TEXT,
    "user"      TEXT COLLATE NOCASE,
    modul       TEXT COLLATE NOCASE,
    submodul    TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    urut        INTEGER PRIMARY KEY AUTOINCREMENT
);

-- The permanent activity log.
CREATE TABLE LogActivity (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    tanggal     TEXT,
    jam         TEXT,
    "user"      TEXT COLLATE NOCASE,
    modul       TEXT COLLATE NOCASE,
    submodul    TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE
);
CREATE INDEX LogActivity_tanggal ON LogActivity (tanggal);

-- Settings, one row per code.
CREATE TABLE tambahan2 (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nilai       DOUBLE,
    nilai2      TEXT COLLATE NOCASE
);

-- The hotel's identity, one row.
CREATE TABLE hotelid (
    nama        TEXT COLLATE NOCASE,
    alamat      TEXT COLLATE NOCASE,
    telp        TEXT COLLATE NOCASE,
    tipe        TEXT COLLATE NOCASE,
    kamar       TEXT COLLATE NOCASE,
    logo        TEXT COLLATE NOCASE
);
