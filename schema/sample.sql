-- The sample hotel, on top of the template rows.
UPDATE hotelid SET nama = 'HOTEL CORVANTIS', alamat = 'Jl. Merdeka 12, Bandung',
    telp = '022-4201234 / 022-4201235', tipe = '***', kamar = '40';
