-- The rows a new database carries. No user: the first one is made at first
-- start. The nationality list is in nationality.sql.

INSERT INTO hotelid (nama, alamat, telp, tipe, kamar, logo)
VALUES ('NAMA HOTEL', '-', '-', '-', '0', '-');

-- Captions of the hotel identity window, Indonesian ('01') and English ('02').
INSERT INTO bahasa (modul, compon, bahasa, capt) VALUES
    ('hotelid', 'label1',      '01', 'Identitas Hotel'),
    ('hotelid', 'label2',      '01', 'Nama'),
    ('hotelid', 'label3',      '01', 'Alamat'),
    ('hotelid', 'label4',      '01', 'Tipe / Bintang'),
    ('hotelid', 'label5',      '01', 'Label5'),
    ('hotelid', 'label6',      '01', 'Jumlah Kamar'),
    ('hotelid', 'label7',      '01', 'Telepon / Fax'),
    ('hotelid', 'command1',    '01', 'Simpan'),
    ('hotelid', 'command2',    '01', 'Keluar'),
    ('hotelid', 'command3',    '01', 'Simpan'),
    ('hotelid', 'txtmsg1',     '01', 'Data harus diisi'),
    ('hotelid', 'txtmsg2',     '01', 'Data sudah disimpan'),
    ('hotelid', 'txtmsgsalah', '01', 'Simpan Tidak Berhasil'),
    ('hotelid', 'form',        '01', 'Identitas Hotel'),
    ('hotelid', 'label1',      '02', 'About Hotel'),
    ('hotelid', 'label2',      '02', 'Name'),
    ('hotelid', 'label3',      '02', 'Address'),
    ('hotelid', 'label4',      '02', 'Type / Star'),
    ('hotelid', 'label5',      '02', 'Label5'),
    ('hotelid', 'label6',      '02', 'Room'),
    ('hotelid', 'label7',      '02', 'Telephone / Fax'),
    ('hotelid', 'command1',    '02', 'Save'),
    ('hotelid', 'command2',    '02', 'Exit'),
    ('hotelid', 'command3',    '02', 'Save'),
    ('hotelid', 'txtmsg1',     '02', 'Data must be filled in'),
    ('hotelid', 'txtmsg2',     '02', 'Data has been saved'),
    ('hotelid', 'txtmsgsalah', '02', 'Save failed'),
    ('hotelid', 'form',        '02', 'Hotel Identity');

-- Invoice page-header items at their default places (top ex, left ye).
-- The hotel logo starts switched off; the invoice logo row follows it.
INSERT INTO header (keterangan, kapsen, tampil, ex, ye) VALUES
    ('judul',       'Label4',  'y',    0, 7056),
    ('garis1',      'Line2',   'y', 1008,    0),
    ('garis2',      'Line1',   'y', 1872,    0),
    ('header',      'Label31', 'y', 1872,  144),
    ('garis3',      'Line3',   'y', 2160,    0),
    ('namahot',     'Label2',  'y',    0,  144),
    ('alamhot',     'Label18', 'y',  288,  144),
    ('notelphot',   'Label34', 'y',  576,  144),
    ('notagihlbl',  'Label11', 'y', 1008,  144),
    ('nokamarlbl',  'Label1',  'y', 1296,  144),
    ('notamulbl',   'Label25', 'y', 1584,  144),
    ('cilbl',       'Label40', 'y', 1008, 3168),
    ('colbl',       'Label41', 'y', 1296, 3168),
    ('namatamulbl', 'Label3',  'y', 1584, 3168),
    ('cetaktgllbl', 'Label16', 'y', 1296, 8640),
    ('notagihtxt',  'Label12', 'y', 1008, 1584),
    ('nokamartxt',  'Label10', 'y', 1296, 1584),
    ('notamutxt',   'Label29', 'y', 1584, 1584),
    ('citxt',       'Label44', 'y', 1008, 4176),
    ('cotxt',       'Label45', 'y', 1296, 4176),
    ('namatamutxt', 'Label30', 'y', 1584, 4176),
    ('cetaktgltxt', 'Label17', 'y', 1584, 8352),
    ('cetakjamtxt', 'Label38', 'y', 1584, 9360),
    ('logo',        'Image1',  'n',    0,    0),
    ('logoinvoice', 'Image1',  'y',    0,    0);

-- Guest-card print settings: Arial 8, margins and column edges in twips,
-- preview first. The edges leave a blank between the widest values of
-- neighbouring columns (a three-digit line, a twelve-character bill, a
-- code of ten letters, an amount of the money ceiling, a full user id) on
-- the detailed invoice and on either card at every bill font size, and the
-- time column ends inside the guest card.
INSERT INTO SetupKartu (kode, JH, UH, MA, mb, s1, s2, s3, s4, s5, s6, s7, s8, s9, Langsung)
VALUES ('1', 'Arial', '8', '1440', '3000', '0', '432', '1368', '2664', '3960', '6048', '7416',
        '8856', '9288', 'n');

INSERT INTO salamCO (b1, b2, b3, b4) VALUES
    ('Terima kasih atas kunjungan Anda', 'Thank you for staying with us',
     'Kami tunggu kedatangan Anda kembali', 'We look forward to welcoming you again');

-- Settings with their initial values. 'password' holds the initial
-- supervisor password as an Argon2id hash; the property settings replace
-- it. ba and bt are card lines (a sheet card keeps bt above ba). lockdir
-- names the folder of the lock makers' libraries (empty: the program folder).
INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES
    ('topdt',      800,  ' '),
    ('lefdt',      600,  ' '),
    ('password',   NULL, '$argon2id$v=19$m=65536,t=2,p=1$geYHEIuVA6k+c2VUIWeoNg$KNxGXs9RaBAzmeDp1B0QGYa22Jc0Ii2R7ZCsqQCFz/M'),
    ('key',        0,    'Xeeder'),
    ('port',       800,  NULL),
    ('ipadr',      0,    '127.0.0.1'),
    ('cit',        0,    '1300'),
    ('cot',        0,    '1200'),
    ('day',        0,    '1800'),
    ('onindb',     0,    'SQLServer'),
    ('oninsoft',   0,    'MHS'),
    ('onindbloc',  0,    'NAMAKOMPUTER'),
    ('eguardbloc', 0,    '-'),
    ('eguardy8',   0,    NULL),
    ('lockdir',    0,    NULL),
    ('remark',     0,    '-'),
    ('jaminan',    0,    '-'),
    ('ttamu',      0,    '-'),
    ('ctlg',       0,    '-'),
    ('cidirty',    0,    '-'),
    ('dollar',     0,    '-'),
    ('ba',         39,   '-'),
    ('bt',         100,  '-'),
    ('hdjudul',    0,    'Tagihan (Invoice)'),
    ('remoteurl',  0,    'https://support.corvantis.example/remote'),
    ('hdheader',   0,    'No        Tanggal       No Bill          Kode         Keterangan                                                     Jumlah                     Saldo         User      Jam');

-- Close records: nothing closed or exported yet.
INSERT INTO posting (kode, tanggal, jam) VALUES
    ('CL', '2000-01-01', '00:00:00'),
    ('EX', '2000-01-01', '00:00:00');

-- Room statistics; '10', '12' and '15' are separators.
INSERT INTO statusbulanan (kode, urut, diskripsi) VALUES
    ('03',  3, 'Total Rooms'),
    ('04',  4, 'Out Of Order Rooms'),
    ('05',  5, 'House Use'),
    ('06',  6, 'Saleable Rooms'),
    ('07',  7, 'Occupied Rooms'),
    ('08',  8, 'Rooms Sold'),
    ('09',  9, 'Vacant Rooms'),
    ('10', 10, ''),
    ('11', 11, 'Occupancy (%)'),
    ('12', 12, ''),
    ('13', 13, 'Pending Reservations'),
    ('14', 14, 'Checked Out Guests'),
    ('15', 15, ''),
    ('16', 16, 'Room Revenue'),
    ('17', 17, 'Guests In House');

-- Transaction kinds to link to accounting accounts.
INSERT INTO penghubung (jenis, perkiraan, deskripsi) VALUES
    ('kas', '-', '-'),
    ('bya', '-', '-'),
    ('pnd', '-', '-'),
    ('tag', '-', '-'),
    ('dep', '-', '-'),
    ('tax', '-', '-'),
    ('svc', '-', '-');

-- The report catalogue: a Reception, b Cashier, c House Keeping,
-- d Management.
INSERT INTO laporan (kode, laporan, grup) VALUES
    ('a1',  'Reservation List',                        'a'),
    ('a2',  'Reservation History by Arrival Date',     'a'),
    ('a3',  'Reservation History by Segment',          'a'),
    ('a4',  'Reservation History by City',             'a'),
    ('a5',  'Reservation History by Nationality',      'a'),
    ('a6',  'Reservation History by Travel Agent',     'a'),
    ('a7',  'Reservation History by Status',           'a'),
    ('a8',  'Guest History by Check Out Date',         'a'),
    ('a9',  'Rooms and Guests In House',               'ad'),
    ('b1',  'Reprint Invoice of a Checked Out Guest',  'b'),
    ('b2',  'Today''s Room Bills, All Cashiers',       'b'),
    ('b3',  'Today''s Cash Report, All Cashiers',      'b'),
    ('b4',  'Today''s Room Bills per Cashier',         'b'),
    ('b5',  'Today''s Cash Report per Cashier',        'b'),
    ('b6',  'Bill History of a Period',                'b'),
    ('b7',  'Cash History of a Period',                'b'),
    ('b8',  'Bill History per User',                   'b'),
    ('b9',  'Cash History per User',                   'b'),
    ('b10', 'Bills of Guests Checked Out in a Period', 'b'),
    ('b11', 'Transactions per Revenue Account',        'bd'),
    ('b12', 'Bill History per Group',                  'b'),
    ('b13', 'Today''s Dummy Folio Bills',              'b'),
    ('b14', 'Bill History per Travel Agent',           'b'),
    ('c1',  'Dirty Room List',                         'c'),
    ('c2',  'Room List',                               'c'),
    ('d1',  'Guest In House List',                     'd'),
    ('d2',  'Revenue Account List',                    'd'),
    ('d3',  'Guest Feedback',                          'd');

-- The advance-deposit account; applied deposits post to it as credits.
INSERT INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, include,
                 piutang, pos, lock, pendapatan, paket, Type, travel, nilai, urut)
VALUES ('ADPS', 'ADVANCE DEPOSIT', '-', '-', '-', 'N', 'N', 'Y', 'Y', 'N',
        'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '-');
