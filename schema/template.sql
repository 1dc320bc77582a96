-- The rows a new database carries. No user: the first one is made at first start.
INSERT INTO hotelid (nama, alamat, telp, tipe, kamar, logo)
VALUES ('NAMA HOTEL', '-', '-', '-', '0', '-');
