-- A small chart of accounts for the sample accounting database.
INSERT INTO coa (kode, nama) VALUES ('1101', 'KAS');
