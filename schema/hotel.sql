-- The hotel database. Names and column order are the program's own; text
-- compares without regard to case; money is BIGINT ten-thousandths; dates
-- are 'YYYY-MM-DD' text, moments 'YYYY-MM-DD HH:MM:SS', times 'HH:MM:SS'.
-- Flags are one-letter text ('Y'/'N' unless a comment says otherwise).
-- Work tables are not here: each connection makes them (worktables.sql).
-- Grids name the columns they show, so the physical order below is the
-- documented order and nothing more is read into it.

------------------------------------------------------------------------
-- Users, counters and the activity log
------------------------------------------------------------------------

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

-- Today's activity log; urut keeps the order of appends and is what
-- readers order by.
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

------------------------------------------------------------------------
-- Hotel identity, settings and print layouts
------------------------------------------------------------------------

-- Settings, one row per code. nilai is a switch, a margin, a port or an
-- amount in plain units; nilai2 a name, an "hhmm" time, a path, a title or
-- (for code 'password') an Argon2id hash.
CREATE TABLE tambahan2 (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nilai       DOUBLE,
    nilai2      TEXT COLLATE NOCASE
);

-- The hotel's identity, one row. Every column holds its field's text as
-- typed (kamar too); logo is a picture path or '-'.
CREATE TABLE hotelid (
    nama        TEXT COLLATE NOCASE,
    alamat      TEXT COLLATE NOCASE,
    telp        TEXT COLLATE NOCASE,
    tipe        TEXT COLLATE NOCASE,
    kamar       TEXT COLLATE NOCASE,
    logo        TEXT COLLATE NOCASE
);

-- Captions of the hotel identity window; bahasa '01' Indonesian, '02'
-- English.
CREATE TABLE bahasa (
    modul       TEXT COLLATE NOCASE NOT NULL,
    compon      TEXT COLLATE NOCASE NOT NULL,
    bahasa      TEXT COLLATE NOCASE NOT NULL,
    capt        TEXT COLLATE NOCASE,
    UNIQUE (modul, compon, bahasa)
);

-- Closing lines of the check-out invoice, one row.
CREATE TABLE salamCO (
    b1          TEXT COLLATE NOCASE,
    b2          TEXT COLLATE NOCASE,
    b3          TEXT COLLATE NOCASE,
    b4          TEXT COLLATE NOCASE
);

-- Print settings of the guest card and detailed invoice, one row with kode
-- '1'. Every column is the text typed into its field (font, size, twips,
-- 'n' preview / other print directly).
CREATE TABLE SetupKartu (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    JH          TEXT COLLATE NOCASE,
    UH          TEXT COLLATE NOCASE,
    MA          TEXT COLLATE NOCASE,
    mb          TEXT COLLATE NOCASE,
    s1          TEXT COLLATE NOCASE,
    s2          TEXT COLLATE NOCASE,
    s3          TEXT COLLATE NOCASE,
    s4          TEXT COLLATE NOCASE,
    s5          TEXT COLLATE NOCASE,
    s6          TEXT COLLATE NOCASE,
    s7          TEXT COLLATE NOCASE,
    s8          TEXT COLLATE NOCASE,
    s9          TEXT COLLATE NOCASE,
    Langsung    TEXT COLLATE NOCASE
);

-- Invoice page-header items, one row per element. kapsen names the layout
-- control the row drives; ex is its top and ye its left, in twips
-- (0..32767); tampil 'y' shown, 'n' hidden.
CREATE TABLE header (
    keterangan  TEXT COLLATE NOCASE NOT NULL UNIQUE,
    kapsen      TEXT COLLATE NOCASE,
    tampil      TEXT COLLATE NOCASE,
    ex          INTEGER,
    ye          INTEGER
);

------------------------------------------------------------------------
-- Rooms
------------------------------------------------------------------------

-- Room types. Group is the rate group that room revenue accounts name in
-- pos.Type.
CREATE TABLE tipekamar (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    tipe        TEXT COLLATE NOCASE,
    Harga       BIGINT NOT NULL DEFAULT 0,
    fasilitas   TEXT COLLATE NOCASE,
    gambar      TEXT COLLATE NOCASE,
    "Group"     TEXT COLLATE NOCASE
);

-- Room locations (floors, wings); file is a floor-plan picture path or '-'.
CREATE TABLE lokasi (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    lokasi      TEXT COLLATE NOCASE,
    file        TEXT COLLATE NOCASE
);

-- Rooms. Status: VC, VD, OC, OD, OOO, ENR. block holds the reservation a
-- room is blocked for. Left and Top place the room on its floor plan, in
-- twips; empty until the site plan stores them.
CREATE TABLE kamar (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor       TEXT COLLATE NOCASE NOT NULL UNIQUE,
    tipe        TEXT COLLATE NOCASE,
    lokasi      TEXT COLLATE NOCASE,
    Harga       BIGINT NOT NULL DEFAULT 0,
    Status      TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    nokey       TEXT COLLATE NOCASE,
    smoking     TEXT COLLATE NOCASE,
    block       TEXT COLLATE NOCASE,
    "Left"      DOUBLE,
    "Top"       DOUBLE
);
CREATE INDEX kamar_nokey ON kamar (nokey);
CREATE INDEX kamar_nomor ON kamar (nomor);

-- The door-lock system's room records; every value is text.
CREATE TABLE RoomInfo (
    RoomID      TEXT COLLATE NOCASE,
    bldno       TEXT COLLATE NOCASE,
    FlrNo       TEXT COLLATE NOCASE,
    RomNo       TEXT COLLATE NOCASE,
    Type        TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    dai         TEXT COLLATE NOCASE,
    lockid      TEXT COLLATE NOCASE,
    CardCount   TEXT COLLATE NOCASE
);
CREATE INDEX RoomInfo_RomNo ON RoomInfo (RomNo);

------------------------------------------------------------------------
-- Segments, nationalities, revenue accounts, partners and members
------------------------------------------------------------------------

-- Market segments with their revenue and stay counters. The leading
-- column, which no window names, is the row id. Only real segments are
-- stored: the statistics window draws its own heading rows.
CREATE TABLE segmen (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    kode        TEXT COLLATE NOCASE NOT NULL,
    nama        TEXT COLLATE NOCASE,
    today       BIGINT NOT NULL DEFAULT 0,
    mtd         BIGINT NOT NULL DEFAULT 0,
    bmtd        BIGINT NOT NULL DEFAULT 0,
    varmtd      BIGINT NOT NULL DEFAULT 0,
    ytd         BIGINT NOT NULL DEFAULT 0,
    ntoday      INTEGER NOT NULL DEFAULT 0,
    nmtd        INTEGER NOT NULL DEFAULT 0,
    bnmtd       INTEGER NOT NULL DEFAULT 0,
    varnmtd     INTEGER NOT NULL DEFAULT 0,
    nytd        INTEGER NOT NULL DEFAULT 0,
    tampil      TEXT COLLATE NOCASE
);

-- Countries. The picker reads nama, KODE3 and the dialling code; the
-- columns it hides are named here: id (leading), kode2 (two-letter code)
-- and kodenum (three-digit numeric code). dial is the dialling code.
CREATE TABLE nationality (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    nama        TEXT COLLATE NOCASE NOT NULL,
    kode2       TEXT COLLATE NOCASE,
    KODE3       TEXT COLLATE NOCASE NOT NULL,
    kodenum     TEXT COLLATE NOCASE,
    dial        TEXT COLLATE NOCASE
);

-- Revenue and payment accounts (posting codes), publish and contract rows
-- together. jenis '+' charge / '-' payment; tax 'Y' 11 %, 'S' 10 %, 'N';
-- include 'N' net, 'Y' tax and service included, 'T' tax included;
-- pendapatan 'Y' room, 'F' food and beverage, 'N' other; paket 'S' single,
-- 'P' package; travel NULL, '', 'PBLS' or '0000' for publish rates.
CREATE TABLE pos (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    keterangan  TEXT COLLATE NOCASE,
    jenis       TEXT COLLATE NOCASE,
    perkiraan   TEXT COLLATE NOCASE,
    deskripsi   TEXT COLLATE NOCASE,
    tax         TEXT COLLATE NOCASE,
    service     TEXT COLLATE NOCASE,
    aktif       TEXT COLLATE NOCASE,
    kas         TEXT COLLATE NOCASE,
    include     TEXT COLLATE NOCASE,
    piutang     TEXT COLLATE NOCASE,
    pos         TEXT COLLATE NOCASE,
    lock        TEXT COLLATE NOCASE,
    pendapatan  TEXT COLLATE NOCASE,
    paket       TEXT COLLATE NOCASE,
    Type        TEXT COLLATE NOCASE,
    travel      TEXT COLLATE NOCASE,
    nilai       BIGINT NOT NULL DEFAULT 0,
    ntax        BIGINT NOT NULL DEFAULT 0,
    nservice    BIGINT NOT NULL DEFAULT 0,
    urut        TEXT COLLATE NOCASE,
    today       BIGINT NOT NULL DEFAULT 0,
    mtd         BIGINT NOT NULL DEFAULT 0,
    ytd         BIGINT NOT NULL DEFAULT 0,
    taxtoday    BIGINT NOT NULL DEFAULT 0,
    taxmtd      BIGINT NOT NULL DEFAULT 0,
    taxytd      BIGINT NOT NULL DEFAULT 0,
    sertoday    BIGINT NOT NULL DEFAULT 0,
    sermtd      BIGINT NOT NULL DEFAULT 0,
    serytd      BIGINT NOT NULL DEFAULT 0,
    budgetmtd   BIGINT NOT NULL DEFAULT 0,
    budgetytd   BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX pos_travel ON pos (travel);

-- Package components, one row per component of package KodePak. Priority
-- 'Y' fixed component, 'N' the remainder (nilai is then its whole total).
CREATE TABLE paket (
    KodePak     TEXT COLLATE NOCASE NOT NULL,
    kode        TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    Priority    TEXT COLLATE NOCASE,
    nilai       BIGINT NOT NULL DEFAULT 0,
    service     BIGINT NOT NULL DEFAULT 0,
    tax         BIGINT NOT NULL DEFAULT 0,
    TOTAL       BIGINT NOT NULL DEFAULT 0,
    perkiraan   TEXT COLLATE NOCASE,
    deskripsi   TEXT COLLATE NOCASE,
    travel      TEXT COLLATE NOCASE
);
CREATE INDEX paket_KodePak ON paket (KodePak);

-- Partners: travel agents ('Tr'), companies ('Pr') and general partners
-- ('Um'). The leading column, which no window names, is the row id; the
-- columns the owner leaves unordered follow allotuse in its list order.
-- Only real partners are stored: the statistics window draws its own
-- heading rows. A partner code is stored once.
CREATE TABLE travel (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    jenis           TEXT COLLATE NOCASE,
    kode            TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nama            TEXT COLLATE NOCASE,
    alamat          TEXT COLLATE NOCASE,
    kota            TEXT COLLATE NOCASE,
    telp            TEXT COLLATE NOCASE,
    email           TEXT COLLATE NOCASE,
    kontak          TEXT COLLATE NOCASE,
    web             TEXT COLLATE NOCASE,
    catatan         TEXT COLLATE NOCASE,
    berlaku         TEXT,
    allotment       INTEGER NOT NULL DEFAULT 0,
    allotuse        INTEGER NOT NULL DEFAULT 0,
    Status          TEXT COLLATE NOCASE,
    tampil          TEXT COLLATE NOCASE,
    kodepel         TEXT COLLATE NOCASE,
    namapel         TEXT COLLATE NOCASE,
    noperkiraan     TEXT COLLATE NOCASE,
    namaperkiraan   TEXT COLLATE NOCASE,
    today           BIGINT NOT NULL DEFAULT 0,
    mtd             BIGINT NOT NULL DEFAULT 0,
    ytd             BIGINT NOT NULL DEFAULT 0,
    ntoday          INTEGER NOT NULL DEFAULT 0,
    nmtd            INTEGER NOT NULL DEFAULT 0,
    nytd            INTEGER NOT NULL DEFAULT 0
);

-- Guest members. identitas and kelamin are list indexes (-1 none).
-- tgllahir, tanggalci and tanggalreg are dates as 'YYYY-MM-DD', or '-'.
-- tlos, the total nights of all visits, keeps a fraction-capable number.
CREATE TABLE member (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    nomor       TEXT COLLATE NOCASE,
    nama        TEXT COLLATE NOCASE,
    alamat      TEXT COLLATE NOCASE,
    kota        TEXT COLLATE NOCASE,
    identitas   INTEGER,
    noid        TEXT COLLATE NOCASE,
    telp        TEXT COLLATE NOCASE,
    email       TEXT COLLATE NOCASE,
    tmplahir    TEXT COLLATE NOCASE,
    tgllahir    TEXT COLLATE NOCASE,
    kelamin     INTEGER,
    agama       TEXT COLLATE NOCASE,
    kerja       TEXT COLLATE NOCASE,
    kawin       TEXT COLLATE NOCASE,
    warga       TEXT COLLATE NOCASE,
    segmen      TEXT COLLATE NOCASE,
    nationality TEXT COLLATE NOCASE,
    jumlahci    INTEGER NOT NULL DEFAULT 0,
    tanggalci   TEXT COLLATE NOCASE,
    tanggalreg  TEXT COLLATE NOCASE,
    lama        INTEGER NOT NULL DEFAULT 0,
    catatan     TEXT COLLATE NOCASE,
    tlos        DOUBLE NOT NULL DEFAULT 0
);
CREATE INDEX member_nomor ON member (nomor);

------------------------------------------------------------------------
-- Reservations and stays
------------------------------------------------------------------------

-- Reservations, one row per reserved room. Status: Open, Confirmed,
-- Deposit, Walk In, Block, Cancel, Deleted; Status_CI 'Y' once checked in.
-- The booking list reads cells by position, so these columns stand at
-- their place (counted from ID at 0): norsv 1, nama 2, tanggal_CI 3,
-- Tanggal_CO 4, tanggal_rs 5, nokamar 6, Status 7, pax 8, namatravel 14,
-- Status_CI 19; the other columns fill the free places in the order the
-- reservation record lists them.
CREATE TABLE reservasi (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    norsv       TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nama        TEXT COLLATE NOCASE,
    tanggal_CI  TEXT,
    Tanggal_CO  TEXT,
    tanggal_rs  TEXT,
    nokamar     TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    pax         INTEGER,
    nokey       TEXT COLLATE NOCASE,
    alamat      TEXT COLLATE NOCASE,
    kota        TEXT COLLATE NOCASE,
    identitas   TEXT COLLATE NOCASE,
    noid        TEXT COLLATE NOCASE,
    namatravel  TEXT COLLATE NOCASE,
    catatan     TEXT COLLATE NOCASE,
    idtravel    TEXT COLLATE NOCASE,
    lama        INTEGER,
    Grup        TEXT COLLATE NOCASE,
    Status_CI   TEXT COLLATE NOCASE,
    NoMember    TEXT COLLATE NOCASE,
    telp        TEXT COLLATE NOCASE,
    email       TEXT COLLATE NOCASE,
    tmplahir    TEXT COLLATE NOCASE,
    tgllahir    TEXT,
    kelamin     TEXT COLLATE NOCASE,
    agama       TEXT COLLATE NOCASE,
    kerja       TEXT COLLATE NOCASE,
    kawin       TEXT COLLATE NOCASE,
    warga       TEXT COLLATE NOCASE,
    segmen      TEXT COLLATE NOCASE,
    nationality TEXT COLLATE NOCASE,
    peta        TEXT COLLATE NOCASE
);
CREATE INDEX reservasi_tanggal_CI ON reservasi (tanggal_CI);
CREATE INDEX reservasi_nokamar ON reservasi (nokamar);
-- The checked-in and the cancelled bookings alone, in ID order: the night
-- audit moves them out, and an entry of every booking here would be one
-- more page to rewrite for each booking moved.
CREATE INDEX reservasi_checked_in ON reservasi (Status_CI) WHERE Status_CI = 'Y';
CREATE INDEX reservasi_cancelled ON reservasi (Status) WHERE Status = 'Cancel';
CREATE INDEX reservasi_tanggal_rs ON reservasi (tanggal_rs);
CREATE INDEX reservasi_arrival ON reservasi (Status_CI, tanggal_CI, Tanggal_CO);
CREATE INDEX reservasi_departure ON reservasi (Status_CI, Tanggal_CO, tanggal_CI);
CREATE INDEX reservasi_pax ON reservasi (pax);
CREATE INDEX reservasi_Grup_list ON reservasi (Grup, tanggal_CI, ID, pax);
CREATE INDEX reservasi_Status_list ON reservasi (Status, tanggal_CI, ID, pax);
CREATE INDEX reservasi_travel_list ON reservasi (namatravel, tanggal_CI, ID, pax);

-- Stays; status 'CI' in house, 'CO' checked out. Columns whose place the
-- in-house lists fix stand at their place (nokamar 1 ... cotime 42, counted
-- from id at 0, tagihke at 38 and tagihkekam at 39); the other columns fill
-- the free places in the order the stay record lists them.
CREATE TABLE tamu (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    nokamar         TEXT COLLATE NOCASE,
    notamu          TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nama            TEXT COLLATE NOCASE,
    status          TEXT COLLATE NOCASE,
    tanggal_CI      TEXT,
    Tanggal_CO      TEXT,
    notagihan       TEXT COLLATE NOCASE,
    harian          BIGINT NOT NULL DEFAULT 0,
    totaltagihan    BIGINT,
    waktuCO         TEXT,
    pax             INTEGER,
    tanggal_rs      TEXT,
    grup            TEXT COLLATE NOCASE,
    NoMember        TEXT COLLATE NOCASE,
    alamat          TEXT COLLATE NOCASE,
    noid            TEXT COLLATE NOCASE,
    idtravel        TEXT COLLATE NOCASE,
    namatravel      TEXT COLLATE NOCASE,
    catatan         TEXT COLLATE NOCASE,
    lama            INTEGER,
    kota            TEXT COLLATE NOCASE,
    identitas       TEXT COLLATE NOCASE,
    WaktuCI         TEXT,
    telp            TEXT COLLATE NOCASE,
    email           TEXT COLLATE NOCASE,
    tmplahir        TEXT COLLATE NOCASE,
    kelamin         TEXT COLLATE NOCASE,
    tgllahir        TEXT,
    agama           TEXT COLLATE NOCASE,
    kerja           TEXT COLLATE NOCASE,
    kawin           TEXT COLLATE NOCASE,
    warga           TEXT COLLATE NOCASE,
    nationality     TEXT COLLATE NOCASE,
    segmen          TEXT COLLATE NOCASE,
    feedback        TEXT COLLATE NOCASE,
    nokey           TEXT COLLATE NOCASE,
    peta            TEXT COLLATE NOCASE,
    tagihke         TEXT COLLATE NOCASE,
    tagihkekam      TEXT COLLATE NOCASE,
    tagihtamu       TEXT COLLATE NOCASE,
    citime          TEXT COLLATE NOCASE,
    cotime          TEXT COLLATE NOCASE
);
CREATE INDEX tamu_status ON tamu (status, nokamar);
CREATE INDEX tamu_nokamar ON tamu (nokamar);
CREATE INDEX tamu_notagihan ON tamu (notagihan);

------------------------------------------------------------------------
-- Folios, daily charges and deposits
------------------------------------------------------------------------

-- Folio lines, signed (charges positive). Positions 1 to 15 and 20, 21 are
-- fixed; ID, eod, tanggaleod, co, kas and piutang fill 16 to 19, 22 and 23
-- in the order the folio-line record lists them. cetak 'N' not yet on the
-- guest card, 's' printed. nobill 'PACK' marks package components; paket
-- 'PACK' marks a package line.
CREATE TABLE tagihan (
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
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    eod         TEXT COLLATE NOCASE,
    tanggaleod  TEXT,
    co          TEXT COLLATE NOCASE,
    paket       TEXT COLLATE NOCASE,
    qty         INTEGER,
    kas         TEXT COLLATE NOCASE,
    piutang     TEXT COLLATE NOCASE
);
CREATE INDEX tagihan_notagihan ON tagihan (notagihan);
CREATE INDEX tagihan_notamu ON tagihan (notamu);
CREATE INDEX tagihan_nobill ON tagihan (nobill);
CREATE INDEX tagihan_paket ON tagihan (paket);
CREATE INDEX tagihan_eod ON tagihan (eod, tanggaleod);
CREATE INDEX tagihan_co ON tagihan (co, Import, eod);

-- Routine daily charges of reservations ('RV') and stays ('CI', 'CO').
-- ID is the first column and Status the twelfth; KodePak follows qty.
CREATE TABLE tagihanharian (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    notagihan   TEXT COLLATE NOCASE,
    NoBill      TEXT COLLATE NOCASE,
    notamu      TEXT COLLATE NOCASE,
    dept        TEXT COLLATE NOCASE,
    jumlah      BIGINT NOT NULL DEFAULT 0,
    tax         BIGINT NOT NULL DEFAULT 0,
    service     BIGINT NOT NULL DEFAULT 0,
    TOTAL       BIGINT NOT NULL DEFAULT 0,
    keterangan  TEXT COLLATE NOCASE,
    kasir       TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    paket       TEXT COLLATE NOCASE,
    qty         INTEGER,
    KodePak     TEXT COLLATE NOCASE
);
CREATE INDEX tagihanharian_notagihan ON tagihanharian (notagihan);
CREATE INDEX tagihanharian_notamu ON tagihanharian (notamu);
CREATE INDEX tagihanharian_NoBill ON tagihanharian (NoBill);
CREATE INDEX tagihanharian_paket ON tagihanharian (paket);
CREATE INDEX tagihanharian_Status ON tagihanharian (Status, notagihan);

-- Advance deposits. noreservasi is a reservation number or 'NoRsv';
-- Applied 'Y' once posted as an ADPS line.
CREATE TABLE deposito (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    tanggal     TEXT,
    nomor       TEXT COLLATE NOCASE NOT NULL UNIQUE,
    nama        TEXT COLLATE NOCASE,
    alamat      TEXT COLLATE NOCASE,
    kodetrav    TEXT COLLATE NOCASE,
    namatrav    TEXT COLLATE NOCASE,
    ci          TEXT,
    co          TEXT,
    pesan       TEXT COLLATE NOCASE,
    jumlah      INTEGER NOT NULL DEFAULT 1,
    catatan     TEXT COLLATE NOCASE,
    dp          BIGINT NOT NULL DEFAULT 0,
    noreservasi TEXT COLLATE NOCASE,
    Applied     TEXT COLLATE NOCASE
);
CREATE INDEX deposito_noreservasi ON deposito (noreservasi);

-- Parked dummy folios, one row per folio (its lines stay in tagihan).
CREATE TABLE tagihanns_pd (
    nomor       TEXT COLLATE NOCASE NOT NULL UNIQUE,
    tanggal     TEXT,
    kode_travel TEXT COLLATE NOCASE,
    nama_travel TEXT COLLATE NOCASE,
    nama        TEXT COLLATE NOCASE,
    keterangan  TEXT COLLATE NOCASE,
    balance     BIGINT NOT NULL DEFAULT 0
);

------------------------------------------------------------------------
-- Night audit: close records, statistics and history
------------------------------------------------------------------------

-- Close records: 'CL' the last night audit, 'EX' the last export.
CREATE TABLE posting (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    tanggal     TEXT,
    jam         TEXT
);

-- Room statistics, one row per two-digit code; rows with an empty
-- diskripsi are separators. The figures are plain numbers: counts, the
-- occupancy percentage (row '11') and the night's room revenue in whole
-- currency units (row '16'). The statistics window draws its own heading
-- rows, so none are stored.
CREATE TABLE statusbulanan (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    urut        INTEGER,
    diskripsi   TEXT COLLATE NOCASE,
    tdact       DOUBLE NOT NULL DEFAULT 0,
    mtdact      DOUBLE NOT NULL DEFAULT 0,
    ytdact      DOUBLE NOT NULL DEFAULT 0,
    mtdbg       DOUBLE NOT NULL DEFAULT 0,
    ytdbg       DOUBLE NOT NULL DEFAULT 0,
    mtdvar      DOUBLE NOT NULL DEFAULT 0,
    ytdvar      DOUBLE NOT NULL DEFAULT 0
);

-- History tables: the archived rows with the columns and types of their
-- live tables; each has a counter of its own that reports sort by.
CREATE TABLE reservasihis (
    norsv       TEXT COLLATE NOCASE,
    nama        TEXT COLLATE NOCASE,
    nokamar     TEXT COLLATE NOCASE,
    alamat      TEXT COLLATE NOCASE,
    kota        TEXT COLLATE NOCASE,
    identitas   TEXT COLLATE NOCASE,
    noid        TEXT COLLATE NOCASE,
    tanggal_rs  TEXT,
    tanggal_CI  TEXT,
    Tanggal_CO  TEXT,
    pax         INTEGER,
    Status      TEXT COLLATE NOCASE,
    catatan     TEXT COLLATE NOCASE,
    idtravel    TEXT COLLATE NOCASE,
    namatravel  TEXT COLLATE NOCASE,
    lama        INTEGER,
    Grup        TEXT COLLATE NOCASE,
    NoMember    TEXT COLLATE NOCASE,
    telp        TEXT COLLATE NOCASE,
    email       TEXT COLLATE NOCASE,
    tmplahir    TEXT COLLATE NOCASE,
    tgllahir    TEXT,
    kelamin     TEXT COLLATE NOCASE,
    agama       TEXT COLLATE NOCASE,
    kerja       TEXT COLLATE NOCASE,
    kawin       TEXT COLLATE NOCASE,
    warga       TEXT COLLATE NOCASE,
    segmen      TEXT COLLATE NOCASE,
    nationality TEXT COLLATE NOCASE,
    ID          INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX reservasihis_tanggal_CI ON reservasihis (tanggal_CI);
CREATE INDEX reservasihis_Tanggal_CO ON reservasihis (Tanggal_CO);
CREATE INDEX reservasihis_segmen_report ON reservasihis (segmen COLLATE BINARY, tanggal_CI, ID);
CREATE INDEX reservasihis_kota_report ON reservasihis (kota COLLATE BINARY, tanggal_CI, ID);
CREATE INDEX reservasihis_warga_report ON reservasihis (warga COLLATE BINARY, tanggal_CI, ID);
CREATE INDEX reservasihis_namatravel_report ON reservasihis (namatravel COLLATE BINARY, tanggal_CI, ID);
CREATE INDEX reservasihis_Status_report ON reservasihis (Status COLLATE BINARY, tanggal_CI, ID);

CREATE TABLE tamuhis (
    nokamar         TEXT COLLATE NOCASE,
    notamu          TEXT COLLATE NOCASE,
    nama            TEXT COLLATE NOCASE,
    Status          TEXT COLLATE NOCASE,
    tanggal_CI      TEXT,
    Tanggal_CO      TEXT,
    notagihan       TEXT COLLATE NOCASE,
    harian          BIGINT NOT NULL DEFAULT 0,
    totaltagihan    BIGINT,
    waktuCO         TEXT,
    pax             INTEGER,
    tanggal_rs      TEXT,
    alamat          TEXT COLLATE NOCASE,
    kota            TEXT COLLATE NOCASE,
    identitas       TEXT COLLATE NOCASE,
    noid            TEXT COLLATE NOCASE,
    idtravel        TEXT COLLATE NOCASE,
    namatravel      TEXT COLLATE NOCASE,
    catatan         TEXT COLLATE NOCASE,
    lama            INTEGER,
    Grup            TEXT COLLATE NOCASE,
    NoMember        TEXT COLLATE NOCASE,
    WaktuCI         TEXT,
    telp            TEXT COLLATE NOCASE,
    email           TEXT COLLATE NOCASE,
    tmplahir        TEXT COLLATE NOCASE,
    tgllahir        TEXT,
    kelamin         TEXT COLLATE NOCASE,
    agama           TEXT COLLATE NOCASE,
    kerja           TEXT COLLATE NOCASE,
    kawin           TEXT COLLATE NOCASE,
    warga           TEXT COLLATE NOCASE,
    nationality     TEXT COLLATE NOCASE,
    feedback        TEXT COLLATE NOCASE,
    id              INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX tamuhis_notagihan ON tamuhis (notagihan);
CREATE INDEX tamuhis_Tanggal_CO ON tamuhis (Tanggal_CO);
CREATE INDEX tamuhis_notamu ON tamuhis (notamu);
CREATE INDEX tamuhis_tanggal_CI ON tamuhis (tanggal_CI);
CREATE INDEX tamuhis_travel ON tamuhis (namatravel, tanggal_CI);
CREATE INDEX tamuhis_nama ON tamuhis (nama, id, nokamar);
CREATE INDEX tamuhis_Tanggal_CO_report ON tamuhis (Tanggal_CO COLLATE BINARY, tanggal_CI, id);
CREATE INDEX tamuhis_Grup_report ON tamuhis (Grup, Tanggal_CO);
CREATE INDEX tamuhis_feedback ON tamuhis (Tanggal_CO, id) WHERE LENGTH(feedback) > 2;

CREATE TABLE tagihanhis (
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
    paket       TEXT COLLATE NOCASE,
    ID          INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX tagihanhis_notagihan ON tagihanhis (notagihan);
CREATE INDEX tagihanhis_tanggal ON tagihanhis (tanggal);
CREATE INDEX tagihanhis_notamu ON tagihanhis (notamu);
CREATE INDEX tagihanhis_dept_report ON tagihanhis (kas, dept COLLATE BINARY, tanggal, nobill, ID, paket, kasir);
CREATE INDEX tagihanhis_stay_time ON tagihanhis (notagihan, tanggal, jam);
CREATE INDEX tagihanhis_account_bill ON tagihanhis (dept COLLATE BINARY, nobill, tanggal, ID, paket);
CREATE INDEX tagihanhis_cashier_report ON tagihanhis (kas, kasir, dept COLLATE BINARY, tanggal, nobill, ID, paket);

CREATE TABLE tagihanharianhis (
    notagihan   TEXT COLLATE NOCASE,
    nobill      TEXT COLLATE NOCASE,
    notamu      TEXT COLLATE NOCASE,
    dept        TEXT COLLATE NOCASE,
    jumlah      BIGINT NOT NULL DEFAULT 0,
    tax         BIGINT NOT NULL DEFAULT 0,
    service     BIGINT NOT NULL DEFAULT 0,
    TOTAL       BIGINT NOT NULL DEFAULT 0,
    keterangan  TEXT COLLATE NOCASE,
    kasir       TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    paket       TEXT COLLATE NOCASE
);
CREATE INDEX tagihanharianhis_notagihan ON tagihanharianhis (notagihan);
CREATE INDEX tagihanharianhis_notamu ON tagihanharianhis (notamu);

------------------------------------------------------------------------
-- Report catalogue and the link to the accounting database
------------------------------------------------------------------------

-- Reports offered by the catalogue; grup holds the letters of the tabs
-- that list the report.
CREATE TABLE laporan (
    kode        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    laporan     TEXT COLLATE NOCASE,
    grup        TEXT COLLATE NOCASE
);

-- Accounts of the accounting database that front-office transaction kinds
-- are journalled to: kas, bya, pnd, tag, dep, tax, svc.
CREATE TABLE penghubung (
    jenis       TEXT COLLATE NOCASE NOT NULL UNIQUE,
    perkiraan   TEXT COLLATE NOCASE,
    deskripsi   TEXT COLLATE NOCASE
);

-- What a posting wrote into the accounting file, kept with the hotel's side
-- of it and committed with it: a receivable's EX number with its folio,
-- date and amount ('PIUTANG'), or an export journal's number with the audit
-- date exported and its debits ('JURNAL'). A crash that keeps one file's
-- side and not the other's is found by comparing the two.
CREATE TABLE bukti_akuntansi (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    jenis       TEXT COLLATE NOCASE NOT NULL,
    nomor       TEXT COLLATE NOCASE NOT NULL,
    notagihan   TEXT COLLATE NOCASE,
    tanggal     TEXT,
    jumlah      BIGINT NOT NULL DEFAULT 0,
    selesai     TEXT NOT NULL DEFAULT 'Y',
    baris       BLOB
);
CREATE INDEX bukti_akuntansi_nomor ON bukti_akuntansi (nomor, jenis);
CREATE INDEX bukti_akuntansi_tanggal ON bukti_akuntansi (jenis, tanggal);
CREATE INDEX bukti_akuntansi_selesai ON bukti_akuntansi (selesai);

-- The version of this layout; the program upgrades older files step by
-- step and refuses newer ones.
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version (version) VALUES (19);
