-- Work tables: temporary tables of each connection, so two workstations
-- never mix their rows. Made afresh whenever a connection opens; the same
-- names never stand in a database file. Conventions as in hotel.sql.

-- Report work table. The leading column is a serial that keeps the order
-- of the fill; the program never sets it. n1..n5 hold amounts exactly, as
-- Money's stored form (ten-thousandths).
CREATE TEMP TABLE IF NOT EXISTS temp_report (
    id  INTEGER PRIMARY KEY AUTOINCREMENT,
    T1  TEXT COLLATE NOCASE, T2 TEXT COLLATE NOCASE, T3 TEXT COLLATE NOCASE,
    T4  TEXT COLLATE NOCASE, T5 TEXT COLLATE NOCASE, T6 TEXT COLLATE NOCASE,
    T7  TEXT COLLATE NOCASE, T8 TEXT COLLATE NOCASE, T9 TEXT COLLATE NOCASE,
    T10 TEXT COLLATE NOCASE,
    n1  BIGINT, n2 BIGINT, n3 BIGINT, n4 BIGINT, n5 BIGINT
);

-- The package being composed: the columns of paket less travel.
CREATE TEMP TABLE IF NOT EXISTS paket_temp (
    KodePak     TEXT COLLATE NOCASE,
    kode        TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    Priority    TEXT COLLATE NOCASE,
    nilai       BIGINT NOT NULL DEFAULT 0,
    service     BIGINT NOT NULL DEFAULT 0,
    tax         BIGINT NOT NULL DEFAULT 0,
    TOTAL       BIGINT NOT NULL DEFAULT 0,
    perkiraan   TEXT COLLATE NOCASE,
    deskripsi   TEXT COLLATE NOCASE
);

-- Folio lines collected for a split bill; saldo is the running total of
-- the collection, ID the order of collection.
CREATE TEMP TABLE IF NOT EXISTS tagihsplit (
    tanggal     TEXT,
    nobill      TEXT COLLATE NOCASE,
    notagihan   TEXT COLLATE NOCASE,
    notamu      TEXT COLLATE NOCASE,
    dept        TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    jumlah      BIGINT NOT NULL DEFAULT 0,
    tax         BIGINT NOT NULL DEFAULT 0,
    service     BIGINT NOT NULL DEFAULT 0,
    TOTAL       BIGINT NOT NULL DEFAULT 0,
    saldo       BIGINT NOT NULL DEFAULT 0,
    cetak       TEXT COLLATE NOCASE,
    kasir       TEXT COLLATE NOCASE,
    jam         TEXT,
    Import      TEXT COLLATE NOCASE,
    kas         TEXT COLLATE NOCASE,
    eod         TEXT COLLATE NOCASE,
    co          TEXT COLLATE NOCASE,
    ID          INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Printed detail rows of a guest card or invoice, in ID order. TOTAL and
-- saldo hold amounts exactly, as Money's stored form (ten-thousandths);
-- the other columns are text. A blank row holds the empty text and no
-- amount.
CREATE TEMP TABLE IF NOT EXISTS tagihanCtk (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    "no"        TEXT COLLATE NOCASE,
    tanggal     TEXT COLLATE NOCASE,
    nobill      TEXT COLLATE NOCASE,
    dept        TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    TOTAL       BIGINT,
    saldo       BIGINT,
    kasir       TEXT COLLATE NOCASE,
    jam         TEXT COLLATE NOCASE,
    cetak       TEXT COLLATE NOCASE
);

-- Lines of the dummy folio being edited. posting 'Y' marks a line copied
-- back from a parked folio; ID gives the order of entry.
CREATE TEMP TABLE IF NOT EXISTS tagihanns (
    tanggal     TEXT,
    nobill      TEXT COLLATE NOCASE,
    notagihan   TEXT COLLATE NOCASE,
    notamu      TEXT COLLATE NOCASE,
    dept        TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    jumlah      BIGINT NOT NULL DEFAULT 0,
    tax         BIGINT NOT NULL DEFAULT 0,
    service     BIGINT NOT NULL DEFAULT 0,
    TOTAL       BIGINT NOT NULL DEFAULT 0,
    saldo       BIGINT NOT NULL DEFAULT 0,
    cetak       TEXT COLLATE NOCASE,
    kasir       TEXT COLLATE NOCASE,
    jam         TEXT,
    Import      TEXT COLLATE NOCASE,
    eod         TEXT COLLATE NOCASE,
    co          TEXT COLLATE NOCASE,
    kas         TEXT COLLATE NOCASE,
    piutang     TEXT COLLATE NOCASE,
    paket       TEXT COLLATE NOCASE,
    posting     TEXT COLLATE NOCASE,
    ID          INTEGER PRIMARY KEY AUTOINCREMENT
);

-- The month room chart: one row per room and a closing row 'zzz'. The
-- leading column, which no code reads, is named id.
CREATE TEMP TABLE IF NOT EXISTS petakamar (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor   TEXT COLLATE NOCASE,
    tipe    TEXT COLLATE NOCASE,
    tgl_1  TEXT COLLATE NOCASE, tgl_2  TEXT COLLATE NOCASE, tgl_3  TEXT COLLATE NOCASE,
    tgl_4  TEXT COLLATE NOCASE, tgl_5  TEXT COLLATE NOCASE, tgl_6  TEXT COLLATE NOCASE,
    tgl_7  TEXT COLLATE NOCASE, tgl_8  TEXT COLLATE NOCASE, tgl_9  TEXT COLLATE NOCASE,
    tgl_10 TEXT COLLATE NOCASE, tgl_11 TEXT COLLATE NOCASE, tgl_12 TEXT COLLATE NOCASE,
    tgl_13 TEXT COLLATE NOCASE, tgl_14 TEXT COLLATE NOCASE, tgl_15 TEXT COLLATE NOCASE,
    tgl_16 TEXT COLLATE NOCASE, tgl_17 TEXT COLLATE NOCASE, tgl_18 TEXT COLLATE NOCASE,
    tgl_19 TEXT COLLATE NOCASE, tgl_20 TEXT COLLATE NOCASE, tgl_21 TEXT COLLATE NOCASE,
    tgl_22 TEXT COLLATE NOCASE, tgl_23 TEXT COLLATE NOCASE, tgl_24 TEXT COLLATE NOCASE,
    tgl_25 TEXT COLLATE NOCASE, tgl_26 TEXT COLLATE NOCASE, tgl_27 TEXT COLLATE NOCASE,
    tgl_28 TEXT COLLATE NOCASE, tgl_29 TEXT COLLATE NOCASE, tgl_30 TEXT COLLATE NOCASE,
    tgl_31 TEXT COLLATE NOCASE
);

-- The seven-day room map: one row per room, then 'REV' and 'XBD'. h1..h7
-- are the day cells, r1..r7 the night revenue of each day's occupant
-- (money).
CREATE TEMP TABLE IF NOT EXISTS petaminggu (
    nomor   TEXT COLLATE NOCASE,
    tipe    TEXT COLLATE NOCASE,
    h1 TEXT COLLATE NOCASE, h2 TEXT COLLATE NOCASE, h3 TEXT COLLATE NOCASE,
    h4 TEXT COLLATE NOCASE, h5 TEXT COLLATE NOCASE, h6 TEXT COLLATE NOCASE,
    h7 TEXT COLLATE NOCASE,
    r1 BIGINT, r2 BIGINT, r3 BIGINT, r4 BIGINT, r5 BIGINT, r6 BIGINT, r7 BIGINT
);

-- The seven-day availability forecast, one row per figure. urut, a serial
-- after the shown columns, keeps the order of the build.
CREATE TEMP TABLE IF NOT EXISTS roomavail (
    kode    TEXT COLLATE NOCASE,
    remark  TEXT COLLATE NOCASE,
    h1 TEXT COLLATE NOCASE, h2 TEXT COLLATE NOCASE, h3 TEXT COLLATE NOCASE,
    h4 TEXT COLLATE NOCASE, h5 TEXT COLLATE NOCASE, h6 TEXT COLLATE NOCASE,
    h7 TEXT COLLATE NOCASE,
    urut    INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Expected revenue of today's arrivals, one row per counted charge.
CREATE TEMP TABLE IF NOT EXISTS revexptd (
    norsv   TEXT COLLATE NOCASE,
    nama    TEXT COLLATE NOCASE,
    kamar   TEXT COLLATE NOCASE,
    Status  TEXT COLLATE NOCASE,
    dept    TEXT COLLATE NOCASE,
    jumlah  BIGINT NOT NULL DEFAULT 0
);

-- The income audit table, read back in id order; every figure is text
-- already formatted.
CREATE TEMP TABLE IF NOT EXISTS posstatistik (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    kode        TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    today       TEXT COLLATE NOCASE,
    mtd         TEXT COLLATE NOCASE,
    ytd         TEXT COLLATE NOCASE,
    bmtd        TEXT COLLATE NOCASE,
    bytd        TEXT COLLATE NOCASE,
    varmtd      TEXT COLLATE NOCASE,
    varytd      TEXT COLLATE NOCASE
);
