-- The sample hotel, on top of the template rows: a 40-room hotel on three
-- floors with four room types, its revenue and payment accounts, a package,
-- two market segments, a travel agent and a company with contract rates,
-- and a few members. Money is ten-thousandths (Rp 350,000 is 3500000000).
UPDATE hotelid SET nama = 'HOTEL CORVANTIS', alamat = 'Jl. Merdeka 12, Bandung',
    telp = '022-4201234 / 022-4201235', tipe = '***', kamar = '40';

-- Room types; Group is the rate group their room accounts price in.
INSERT INTO tipekamar (kode, tipe, Harga, fasilitas, gambar, "Group") VALUES
    ('STD', 'STANDARD', 3500000000, 'Twin or double bed, air conditioning, TV, hot water shower', '-', 'STANDARD'),
    ('SUP', 'SUPERIOR', 4500000000, 'Double bed, air conditioning, TV, mini bar, hot water shower', '-', 'SUPERIOR'),
    ('DLX', 'DELUXE', 6000000000, 'King bed, air conditioning, TV, mini bar, bathtub, city view', '-', 'DELUXE'),
    ('SUI', 'SUITE', 12000000000, 'Separate living room, king bed, mini bar, bathtub, work desk', '-', 'SUITE');

INSERT INTO lokasi (kode, lokasi, file) VALUES
    ('LT1', 'LANTAI 1', '-'),
    ('LT2', 'LANTAI 2', '-'),
    ('LT3', 'LANTAI 3', '-');

-- Rooms, all vacant clean; the key number is the room number.
INSERT INTO kamar (nomor, tipe, lokasi, Harga, Status, keterangan, nokey, smoking) VALUES
    ('101', 'STD', 'LT1', 3500000000, 'VC', '-', '101', 'N'),
    ('102', 'STD', 'LT1', 3500000000, 'VC', '-', '102', 'N'),
    ('103', 'STD', 'LT1', 3500000000, 'VC', '-', '103', 'N'),
    ('104', 'STD', 'LT1', 3500000000, 'VC', '-', '104', 'N'),
    ('105', 'STD', 'LT1', 3500000000, 'VC', '-', '105', 'N'),
    ('106', 'STD', 'LT1', 3500000000, 'VC', '-', '106', 'N'),
    ('107', 'STD', 'LT1', 3500000000, 'VC', '-', '107', 'N'),
    ('108', 'STD', 'LT1', 3500000000, 'VC', '-', '108', 'N'),
    ('109', 'STD', 'LT1', 3500000000, 'VC', '-', '109', 'N'),
    ('110', 'STD', 'LT1', 3500000000, 'VC', '-', '110', 'N'),
    ('111', 'STD', 'LT1', 3500000000, 'VC', '-', '111', 'N'),
    ('112', 'STD', 'LT1', 3500000000, 'VC', '-', '112', 'Y'),
    ('113', 'STD', 'LT1', 3500000000, 'VC', '-', '113', 'Y'),
    ('114', 'STD', 'LT1', 3500000000, 'VC', '-', '114', 'Y'),
    ('201', 'STD', 'LT2', 3500000000, 'VC', '-', '201', 'N'),
    ('202', 'STD', 'LT2', 3500000000, 'VC', '-', '202', 'N'),
    ('203', 'SUP', 'LT2', 4500000000, 'VC', '-', '203', 'N'),
    ('204', 'SUP', 'LT2', 4500000000, 'VC', '-', '204', 'N'),
    ('205', 'SUP', 'LT2', 4500000000, 'VC', '-', '205', 'N'),
    ('206', 'SUP', 'LT2', 4500000000, 'VC', '-', '206', 'N'),
    ('207', 'SUP', 'LT2', 4500000000, 'VC', '-', '207', 'N'),
    ('208', 'SUP', 'LT2', 4500000000, 'VC', '-', '208', 'N'),
    ('209', 'SUP', 'LT2', 4500000000, 'VC', '-', '209', 'N'),
    ('210', 'SUP', 'LT2', 4500000000, 'VC', '-', '210', 'N'),
    ('211', 'SUP', 'LT2', 4500000000, 'VC', '-', '211', 'N'),
    ('212', 'SUP', 'LT2', 4500000000, 'VC', '-', '212', 'N'),
    ('213', 'SUP', 'LT2', 4500000000, 'VC', '-', '213', 'Y'),
    ('214', 'SUP', 'LT2', 4500000000, 'VC', '-', '214', 'Y'),
    ('301', 'DLX', 'LT3', 6000000000, 'VC', '-', '301', 'N'),
    ('302', 'DLX', 'LT3', 6000000000, 'VC', '-', '302', 'N'),
    ('303', 'DLX', 'LT3', 6000000000, 'VC', '-', '303', 'N'),
    ('304', 'DLX', 'LT3', 6000000000, 'VC', '-', '304', 'N'),
    ('305', 'DLX', 'LT3', 6000000000, 'VC', '-', '305', 'N'),
    ('306', 'DLX', 'LT3', 6000000000, 'VC', '-', '306', 'N'),
    ('307', 'DLX', 'LT3', 6000000000, 'VC', '-', '307', 'N'),
    ('308', 'DLX', 'LT3', 6000000000, 'VC', '-', '308', 'N'),
    ('309', 'SUI', 'LT3', 12000000000, 'VC', '-', '309', 'N'),
    ('310', 'SUI', 'LT3', 12000000000, 'VC', '-', '310', 'N'),
    ('311', 'SUI', 'LT3', 12000000000, 'VC', '-', '311', 'N'),
    ('312', 'SUI', 'LT3', 12000000000, 'VC', '-', '312', 'N');

-- Lock records as the room entry writes them.
INSERT INTO RoomInfo (RoomID, bldno, FlrNo, RomNo, Type, Status, dai, lockid, CardCount) VALUES
    ('101', '01', '01', '101', '1', '0', '0', '010101', '0'),
    ('102', '01', '01', '102', '1', '0', '0', '010102', '0'),
    ('103', '01', '01', '103', '1', '0', '0', '010103', '0'),
    ('104', '01', '01', '104', '1', '0', '0', '010104', '0'),
    ('105', '01', '01', '105', '1', '0', '0', '010105', '0'),
    ('106', '01', '01', '106', '1', '0', '0', '010106', '0'),
    ('107', '01', '01', '107', '1', '0', '0', '010107', '0'),
    ('108', '01', '01', '108', '1', '0', '0', '010108', '0'),
    ('109', '01', '01', '109', '1', '0', '0', '010109', '0'),
    ('110', '01', '01', '110', '1', '0', '0', '010110', '0'),
    ('111', '01', '01', '111', '1', '0', '0', '010111', '0'),
    ('112', '01', '01', '112', '1', '0', '0', '010112', '0'),
    ('113', '01', '01', '113', '1', '0', '0', '010113', '0'),
    ('114', '01', '01', '114', '1', '0', '0', '010114', '0'),
    ('201', '01', '01', '201', '1', '0', '0', '010201', '0'),
    ('202', '01', '01', '202', '1', '0', '0', '010202', '0'),
    ('203', '01', '01', '203', '1', '0', '0', '010203', '0'),
    ('204', '01', '01', '204', '1', '0', '0', '010204', '0'),
    ('205', '01', '01', '205', '1', '0', '0', '010205', '0'),
    ('206', '01', '01', '206', '1', '0', '0', '010206', '0'),
    ('207', '01', '01', '207', '1', '0', '0', '010207', '0'),
    ('208', '01', '01', '208', '1', '0', '0', '010208', '0'),
    ('209', '01', '01', '209', '1', '0', '0', '010209', '0'),
    ('210', '01', '01', '210', '1', '0', '0', '010210', '0'),
    ('211', '01', '01', '211', '1', '0', '0', '010211', '0'),
    ('212', '01', '01', '212', '1', '0', '0', '010212', '0'),
    ('213', '01', '01', '213', '1', '0', '0', '010213', '0'),
    ('214', '01', '01', '214', '1', '0', '0', '010214', '0'),
    ('301', '01', '01', '301', '1', '0', '0', '010301', '0'),
    ('302', '01', '01', '302', '1', '0', '0', '010302', '0'),
    ('303', '01', '01', '303', '1', '0', '0', '010303', '0'),
    ('304', '01', '01', '304', '1', '0', '0', '010304', '0'),
    ('305', '01', '01', '305', '1', '0', '0', '010305', '0'),
    ('306', '01', '01', '306', '1', '0', '0', '010306', '0'),
    ('307', '01', '01', '307', '1', '0', '0', '010307', '0'),
    ('308', '01', '01', '308', '1', '0', '0', '010308', '0'),
    ('309', '01', '01', '309', '1', '0', '0', '010309', '0'),
    ('310', '01', '01', '310', '1', '0', '0', '010310', '0'),
    ('311', '01', '01', '311', '1', '0', '0', '010311', '0'),
    ('312', '01', '01', '312', '1', '0', '0', '010312', '0');

INSERT INTO segmen (kode, nama, tampil) VALUES
    ('FIT', 'INDIVIDUAL (FREE INDEPENDENT TRAVELLER)', 'Y'),
    ('CORP', 'CORPORATE', 'Y');

-- Revenue and payment accounts, each linked to its account in the sample
-- accounting database. Room and breakfast rates include tax and service.
-- Contract rates carry their partner's code in travel.
INSERT INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, include,
                 piutang, pos, lock, pendapatan, paket, Type, travel, nilai, urut) VALUES
    ('RSTD', 'ROOM STANDARD', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'Y', 'S', 'STANDARD', 'PBLS', 3500000000, '1STD'),
    ('RSUP', 'ROOM SUPERIOR', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'Y', 'S', 'SUPERIOR', 'PBLS', 4500000000, '1SUP'),
    ('RDLX', 'ROOM DELUXE', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'Y', 'S', 'DELUXE', 'PBLS', 6000000000, '1DLX'),
    ('RSUI', 'ROOM SUITE', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'Y', 'S', 'SUITE', 'PBLS', 12000000000, '1SUI'),
    ('XBED', 'EXTRA BED', '+', '4105', 'PENDAPATAN EXTRA BED', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'N', 'S', '-', 'PBLS', 1500000000, '2XBED'),
    ('BFST', 'BREAKFAST', '+', '4102', 'PENDAPATAN MAKANAN', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'F', 'S', '-', 'PBLS', 500000000, '3BFST'),
    ('FOOD', 'RESTAURANT FOOD', '+', '4102', 'PENDAPATAN MAKANAN', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'F', 'S', '-', 'PBLS', 0, '3FOOD'),
    ('BEV', 'RESTAURANT BEVERAGE', '+', '4103', 'PENDAPATAN MINUMAN', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'F', 'S', '-', 'PBLS', 0, '3BEV'),
    ('LNDR', 'LAUNDRY', '+', '4104', 'PENDAPATAN LAUNDRY', 'Y', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '4LNDR'),
    ('MISC', 'MISCELLANEOUS', '+', '4109', 'PENDAPATAN LAIN-LAIN', 'N', 'N', 'Y', 'N', 'N', 'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '4MISC'),
    ('TUNAI', 'CASH PAYMENT', '-', '1101', 'KAS BESAR', 'N', 'N', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '5TUNAI'),
    ('CC', 'CREDIT CARD', '-', '1123', 'PIUTANG KARTU KREDIT', 'N', 'N', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '5CC'),
    ('DEBIT', 'DEBIT CARD', '-', '1111', 'BANK BCA', 'N', 'N', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '5DEBIT'),
    ('TRF', 'BANK TRANSFER', '-', '1112', 'BANK MANDIRI', 'N', 'N', 'Y', 'Y', 'N', 'N', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '5TRF'),
    ('CL01', 'CITY LEDGER', '-', '1121', 'PIUTANG USAHA', 'N', 'N', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'S', '-', 'PBLS', 0, '5CL01'),
    ('TASTD', 'ROOM STANDARD (NUSANTARA)', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'S', 'STANDARD', 'TRV01', 3000000000, '1STD'),
    ('TASUP', 'ROOM SUPERIOR (NUSANTARA)', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'S', 'SUPERIOR', 'TRV01', 3900000000, '1SUP'),
    ('TADLX', 'ROOM DELUXE (NUSANTARA)', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'S', 'DELUXE', 'TRV01', 5200000000, '1DLX'),
    ('CPSTD', 'ROOM STANDARD (BANK SEJAHTERA)', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'S', 'STANDARD', 'CMP01', 3150000000, '1STD'),
    ('CPSUP', 'ROOM SUPERIOR (BANK SEJAHTERA)', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'S', 'SUPERIOR', 'CMP01', 4050000000, '1SUP'),
    ('CPDLX', 'ROOM DELUXE (BANK SEJAHTERA)', '+', '4101', 'PENDAPATAN KAMAR', 'Y', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'Y', 'Y', 'S', 'DELUXE', 'CMP01', 5400000000, '1DLX');

UPDATE pos SET perkiraan = '2101', deskripsi = 'UANG MUKA TAMU (DEPOSIT)' WHERE kode = 'ADPS';

-- A package: a Deluxe room with breakfast for two, Rp 700,000 a night.
-- Breakfast is the fixed part; the room takes the remainder.
INSERT INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, include,
                 piutang, pos, pendapatan, paket, travel, nilai, ntax, nservice, urut) VALUES
    ('DLXBB', 'DELUXE ROOM WITH BREAKFAST', '+', '-', '-', 'N', 'N', 'Y', 'N', 'N',
     'N', 'N', 'Y', 'P', 'PBLS', 7000000000, 0, 0, '1DLXBB');
INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, service, tax, TOTAL, perkiraan, deskripsi, travel) VALUES
    ('DLXBB', 'BFST', 'BREAKFAST 2 PAX', 'Y', 826450000, 82640000, 90910000, 1000000000, '4102', 'PENDAPATAN MAKANAN', 'PBLS'),
    ('DLXBB', 'RDLX', 'ROOM DELUXE', 'N', 6000000000, 0, 0, 6000000000, '4101', 'PENDAPATAN KAMAR', 'PBLS');

-- Partners: walk-in guests at publish rates, a travel agent and a company
-- with contract rates, each with its customer in the sample accounting
-- database.
INSERT INTO travel (jenis, kode, nama, alamat, kota, telp, email, kontak, web, catatan, berlaku,
                    allotment, allotuse, Status, tampil, kodepel, namapel, noperkiraan, namaperkiraan) VALUES
    ('Um', 'PBLS', 'WALK IN / PUBLISH RATE', '-', '-', '-', '-', '-', '-', 'Tamu langsung dengan harga publish', '2030-12-31',
     0, 0, 'Op', 'Y', '-', '-', '-', '-'),
    ('Tr', 'TRV01', 'PT NUSANTARA TOUR & TRAVEL', 'Jl. Asia Afrika 88', 'BANDUNG', '022-4230011', 'sales@nusantaratour.co.id',
     '0812-2000-1111', 'www.nusantaratour.co.id', 'Kontrak 2024', '2030-12-31', 5, 0, 'Op', 'Y', 'C001',
     'PT NUSANTARA TOUR & TRAVEL', '1121', 'PIUTANG USAHA'),
    ('Pr', 'CMP01', 'PT BANK SEJAHTERA', 'Jl. Sudirman 45', 'JAKARTA', '021-5700200', 'travel@banksejahtera.co.id',
     '0813-1000-2222', 'www.banksejahtera.co.id', 'Tagihan ke kantor pusat', '2030-12-31', 3, 0, 'Op', 'Y', 'C002',
     'PT BANK SEJAHTERA', '1121', 'PIUTANG USAHA');

-- A few members.
INSERT INTO member (nomor, nama, alamat, kota, identitas, noid, telp, email, tmplahir, tgllahir, kelamin,
                    agama, kerja, kawin, warga, segmen, nationality, jumlahci, tanggalci, tanggalreg, lama, catatan, tlos) VALUES
    ('M0001', 'BUDI SANTOSO', 'Jl. Dago 101', 'BANDUNG', 0, '3273010101800001', '0812-3456-7890', 'budi.santoso@mail.co.id', 'BANDUNG', '1980-01-01', 0, 'ISLAM', 'WIRASWASTA', 'Bisnis / Wisata', 'IDN', 'FIT', 'INDONESIA', 3, '2024-02-10', '2023-06-01', 2, 'Suka kamar lantai atas', 6),
    ('M0002', 'SITI RAHAYU', 'Jl. Gatot Subroto 12', 'JAKARTA', 0, '3174024505850002', '0813-1111-2222', 'siti.rahayu@mail.co.id', 'SURABAYA', '1985-05-05', 1, 'ISLAM', 'KARYAWAN SWASTA', 'Bisnis / Wisata', 'IDN', 'CORP', 'INDONESIA', 1, '2024-01-20', '2024-01-20', 1, '-', 1),
    ('M0003', 'JOHN SMITH', '12 King Street', 'LONDON', 2, 'GB1234567', '+44 20 7946 0000', 'john.smith@mail.co.uk', 'LONDON', '1975-09-15', 0, 'KRISTEN', 'ENGINEER', 'Bisnis / Wisata', 'GBR', 'FIT', 'UNITED KINGDOM', 0, '-', '2024-03-01', 0, '-', 0),
    ('M0004', 'LIM WEI MING', '88 Orchard Road', 'SINGAPORE', 2, 'E7654321K', '+65 6123 4567', 'weiming.lim@mail.com.sg', 'SINGAPORE', '1990-12-24', 0, 'BUDHA', 'MANAGER', 'Bisnis / Wisata', 'SGP', 'CORP', 'SINGAPORE', 2, '2023-11-05', '2023-08-14', 3, 'Non smoking', 5);

-- Accounts the export journals transaction kinds to.
UPDATE penghubung SET perkiraan = '1102', deskripsi = 'KAS KECIL' WHERE jenis = 'kas';
UPDATE penghubung SET perkiraan = '5101', deskripsi = 'BIAYA OPERASIONAL KANTOR' WHERE jenis = 'bya';
UPDATE penghubung SET perkiraan = '4109', deskripsi = 'PENDAPATAN LAIN-LAIN' WHERE jenis = 'pnd';
UPDATE penghubung SET perkiraan = '1122', deskripsi = 'PIUTANG TAMU (GUEST LEDGER)' WHERE jenis = 'tag';
UPDATE penghubung SET perkiraan = '2101', deskripsi = 'UANG MUKA TAMU (DEPOSIT)' WHERE jenis = 'dep';
UPDATE penghubung SET perkiraan = '2102', deskripsi = 'HUTANG PAJAK (PPN)' WHERE jenis = 'tax';
UPDATE penghubung SET perkiraan = '2103', deskripsi = 'HUTANG SERVICE' WHERE jenis = 'svc';
