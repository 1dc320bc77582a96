-- The accounting database that receives the export and the receivables.
-- The program never creates it; this builds the sample.
CREATE TABLE coa (
    kode        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    nama        TEXT COLLATE NOCASE
);
