-- The accounting database that receives the export and the receivables.
-- The program never creates it; this builds the sample. Conventions as in
-- hotel.sql: text without regard to case, money BIGINT ten-thousandths,
-- dates 'YYYY-MM-DD'.

-- Chart of accounts. tingkat 'D' marks a detail account that takes
-- postings; kode2 'd' hides an account from the picker. debet1, kredit1
-- and saldo1 are the running totals the export keeps.
CREATE TABLE coa (
    perkiraan   TEXT COLLATE NOCASE NOT NULL,
    deskripsi   TEXT COLLATE NOCASE,
    grup        TEXT COLLATE NOCASE,
    tingkat     TEXT COLLATE NOCASE,
    kode2       TEXT COLLATE NOCASE,
    debet1      BIGINT NOT NULL DEFAULT 0,
    kredit1     BIGINT NOT NULL DEFAULT 0,
    saldo1      BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX coa_perkiraan ON coa (perkiraan);

-- Journal headers, one per export.
CREATE TABLE hjurnal (
    nomor       TEXT COLLATE NOCASE NOT NULL,
    tanggal     TEXT,
    no_ref      TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE
);
CREATE INDEX hjurnal_nomor ON hjurnal (nomor);

-- Journal lines. A line opened for one side leaves the other at 0. id, a
-- serial after the named columns, keeps the order lines were added in, so
-- "the first line of this journal and account" is well defined.
CREATE TABLE djurnal (
    nomor       TEXT COLLATE NOCASE NOT NULL,
    tanggal     TEXT,
    perkiraan   TEXT COLLATE NOCASE,
    deskripsi   TEXT COLLATE NOCASE,
    debet       BIGINT NOT NULL DEFAULT 0,
    kredit      BIGINT NOT NULL DEFAULT 0,
    valid       TEXT COLLATE NOCASE,
    id          INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX djurnal_nomor ON djurnal (nomor, perkiraan);

-- Link settings of the accounting product; row 'rl' names the
-- profit-and-loss account.
CREATE TABLE penghubung (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    perkiraan   TEXT COLLATE NOCASE
);

-- Receivables, one row per receivable; Status 'b' when newly written.
CREATE TABLE piutang (
    nomor           TEXT COLLATE NOCASE NOT NULL,
    kode_pelanggan  TEXT COLLATE NOCASE,
    no_ref          TEXT COLLATE NOCASE,
    nama_pelanggan  TEXT COLLATE NOCASE,
    debet           BIGINT NOT NULL DEFAULT 0,
    kredit          BIGINT NOT NULL DEFAULT 0,
    sisa            BIGINT NOT NULL DEFAULT 0,
    jatuh_tempo     TEXT,
    tanggal         TEXT,
    Status          TEXT COLLATE NOCASE,
    keterangan      TEXT COLLATE NOCASE
);
CREATE INDEX piutang_nomor ON piutang (nomor);

-- Receivable transaction lines.
CREATE TABLE dtrpiutang (
    nomor           TEXT COLLATE NOCASE NOT NULL,
    kode_pelanggan  TEXT COLLATE NOCASE,
    nama_pelanggan  TEXT COLLATE NOCASE,
    tgl_tagih       TEXT,
    no_ref          TEXT COLLATE NOCASE,
    keterangan      TEXT COLLATE NOCASE,
    debet           BIGINT NOT NULL DEFAULT 0,
    tanggal         TEXT
);
CREATE INDEX dtrpiutang_nomor ON dtrpiutang (nomor);

-- Customers. status2 'a' marks an active customer; Status 'p' once a
-- receivable has been charged to the customer.
CREATE TABLE pelanggan (
    kode            TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nama            TEXT COLLATE NOCASE,
    batas_kredit    BIGINT NOT NULL DEFAULT 0,
    perkiraan       TEXT COLLATE NOCASE,
    deskripsi       TEXT COLLATE NOCASE,
    status2         TEXT COLLATE NOCASE,
    Status          TEXT COLLATE NOCASE
);

-- The version of this layout; the program upgrades older files step by
-- step and refuses newer ones.
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version (version) VALUES (1);
