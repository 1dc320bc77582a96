-- The sample accounting database: a small chart of accounts, the
-- profit-and-loss link and a few customers. Money is ten-thousandths
-- (Rp 50,000,000 is 500000000000). Header accounts (tingkat 'H') group the
-- detail accounts ('D') that take postings.
INSERT INTO coa (perkiraan, deskripsi, grup, tingkat, kode2) VALUES
    ('1100', 'AKTIVA LANCAR',               'AKTIVA',     'H', '-'),
    ('1101', 'KAS BESAR',                   'AKTIVA',     'D', '-'),
    ('1102', 'KAS KECIL',                   'AKTIVA',     'D', '-'),
    ('1111', 'BANK BCA',                    'AKTIVA',     'D', '-'),
    ('1112', 'BANK MANDIRI',                'AKTIVA',     'D', '-'),
    ('1121', 'PIUTANG USAHA',               'AKTIVA',     'D', '-'),
    ('1122', 'PIUTANG TAMU (GUEST LEDGER)', 'AKTIVA',     'D', '-'),
    ('1123', 'PIUTANG KARTU KREDIT',        'AKTIVA',     'D', '-'),
    ('2100', 'KEWAJIBAN LANCAR',            'KEWAJIBAN',  'H', '-'),
    ('2101', 'UANG MUKA TAMU (DEPOSIT)',    'KEWAJIBAN',  'D', '-'),
    ('2102', 'HUTANG PAJAK (PPN)',          'KEWAJIBAN',  'D', '-'),
    ('2103', 'HUTANG SERVICE',              'KEWAJIBAN',  'D', '-'),
    ('3100', 'MODAL',                       'MODAL',      'H', '-'),
    ('3101', 'MODAL DISETOR',               'MODAL',      'D', '-'),
    ('3102', 'LABA RUGI TAHUN BERJALAN',    'MODAL',      'D', 'd'),
    ('4100', 'PENDAPATAN',                  'PENDAPATAN', 'H', '-'),
    ('4101', 'PENDAPATAN KAMAR',            'PENDAPATAN', 'D', '-'),
    ('4102', 'PENDAPATAN MAKANAN',          'PENDAPATAN', 'D', '-'),
    ('4103', 'PENDAPATAN MINUMAN',          'PENDAPATAN', 'D', '-'),
    ('4104', 'PENDAPATAN LAUNDRY',          'PENDAPATAN', 'D', '-'),
    ('4105', 'PENDAPATAN EXTRA BED',        'PENDAPATAN', 'D', '-'),
    ('4109', 'PENDAPATAN LAIN-LAIN',        'PENDAPATAN', 'D', '-'),
    ('5100', 'BIAYA',                       'BIAYA',      'H', '-'),
    ('5101', 'BIAYA OPERASIONAL KANTOR',    'BIAYA',      'D', '-'),
    ('5102', 'BIAYA PERLENGKAPAN TAMU',     'BIAYA',      'D', '-');

INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', '3102');

INSERT INTO pelanggan (kode, nama, batas_kredit, perkiraan, deskripsi, status2, Status) VALUES
    ('C001', 'PT NUSANTARA TOUR & TRAVEL', 500000000000, '1121', 'PIUTANG USAHA', 'a', 'b'),
    ('C002', 'PT BANK SEJAHTERA',          1000000000000, '1121', 'PIUTANG USAHA', 'a', 'b'),
    ('C003', 'CV MITRA ABADI',             100000000000, '1121', 'PIUTANG USAHA', 'a', 'b'),
    ('C004', 'PT LAMA TIDAK AKTIF',        0,            '1121', 'PIUTANG USAHA', 'n', 'b');
