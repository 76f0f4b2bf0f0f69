# The six outside games the player can redeem for, and their skins.
# Game names are brands and stay the same in every language; skin titles and descriptions are translated.
# Translations: 15 entries in the column order of LANG_COLUMNS[1:].

GAMES = [
    # id, name, pack amount (duiRat), priority
    (1, "Starfall Tactics", 1200, 2),
    (2, "Ironroot Saga", 800, 4),
    (3, "Velvet Racers", 1000, 1),
    (4, "Cloudkeep Arena", 600, 5),
    (5, "Lantern Isles", 1500, 3),
    (6, "Bramble Brawl", 500, 6),
]

# Per game, five skins in this grade order; the skin-weight lists follow the same order.
SKIN_GRADES = ["S", "A", "A", "B", "B"]

SKINS = {
    1: [
        ("Nova Commander", [
            "Comandante Nova", "Komander Nova", "Komandan Nova", "ผู้บัญชาการโนวา", "Chỉ huy Nova", "Comandante Nova",
            "Командир Нова", "Commandant Nova", "Nova-Kommandant", "नोवा कमांडर", "ノヴァ司令官", "노바 사령관",
            "Nova Komutanı", "قائد نوفا", "Kumander Nova"]),
        ("Comet Pilot", [
            "Piloto Cometa", "Juruterbang Komet", "Pilot Komet", "นักบินดาวหาง", "Phi công Sao chổi", "Piloto Cometa",
            "Пилот кометы", "Pilote Comète", "Kometenpilot", "धूमकेतु पायलट", "彗星パイロット", "혜성 파일럿",
            "Kuyruklu Yıldız Pilotu", "طيار المذنّب", "Pilotong Kometa"]),
        ("Orbit Ranger", [
            "Patrulheiro Orbital", "Renjer Orbit", "Penjaga Orbit", "เรนเจอร์วงโคจร", "Tuần binh Quỹ đạo",
            "Patrullero Orbital", "Орбитальный рейнджер", "Ranger orbital", "Orbit-Ranger", "ऑर्बिट रेंजर",
            "軌道レンジャー", "궤도 레인저", "Yörünge Korucusu", "حارس المدار", "Orbit Ranger"]),
        ("Star Cadet", [
            "Cadete Estelar", "Kadet Bintang", "Kadet Bintang", "แคดเด็ตดวงดาว", "Học viên Ngôi sao", "Cadete Estelar",
            "Звёздный кадет", "Cadet stellaire", "Sternenkadett", "स्टार कैडेट", "スター候補生", "스타 생도",
            "Yıldız Harbiyeli", "طالب النجوم", "Kadeteng Bituin"]),
        ("Moon Scout", [
            "Batedor Lunar", "Peninjau Bulan", "Pengintai Bulan", "หน่วยสอดแนมดวงจันทร์", "Trinh sát Mặt trăng",
            "Explorador Lunar", "Лунный разведчик", "Éclaireur lunaire", "Mondspäher", "चंद्र स्काउट", "月の偵察兵",
            "달 정찰병", "Ay Keşifçisi", "كشّاف القمر", "Tagamanmang Buwan"]),
    ],
    2: [
        ("Oak Warden", [
            "Guardião do Carvalho", "Penjaga Oak", "Penjaga Ek", "ผู้พิทักษ์ต้นโอ๊ก", "Hộ vệ Cây Sồi",
            "Guardián del Roble", "Страж дуба", "Gardien du Chêne", "Eichenwächter", "बलूत रक्षक", "樫の守り人",
            "참나무 수호자", "Meşe Bekçisi", "حارس السنديان", "Tagapag-ingat ng Oak"]),
        ("Thorn Archer", [
            "Arqueiro dos Espinhos", "Pemanah Duri", "Pemanah Duri", "นักธนูหนาม", "Cung thủ Gai", "Arquero de Espinas",
            "Терновый лучник", "Archer des Ronces", "Dornenschütze", "कांटा धनुर्धर", "茨の射手", "가시 궁수",
            "Diken Okçusu", "رامي الأشواك", "Mamamanang Tinik"]),
        ("Moss Druid", [
            "Druida do Musgo", "Druid Lumut", "Druid Lumut", "ดรูอิดตะไคร่", "Druid Rêu", "Druida del Musgo",
            "Моховой друид", "Druide de Mousse", "Moosdruide", "काई ड्रूइड", "苔のドルイド", "이끼 드루이드",
            "Yosun Druidi", "درويد الطحالب", "Druid ng Lumot"]),
        ("Root Squire", [
            "Escudeiro da Raiz", "Pengiring Akar", "Ajudan Akar", "อัศวินฝึกหัดรากไม้", "Cận vệ Rễ Cây",
            "Escudero de Raíz", "Корневой оруженосец", "Écuyer des Racines", "Wurzelknappe", "जड़ सेवक", "根の従者",
            "뿌리 견습기사", "Kök Silahtarı", "مرافق الجذور", "Eskudero ng Ugat"]),
        ("Acorn Guard", [
            "Guarda Bolota", "Pengawal Buah Oak", "Pengawal Biji Ek", "ยามลูกโอ๊ก", "Lính gác Hạt Sồi", "Guardia Bellota",
            "Желудёвый часовой", "Garde Gland", "Eichelwache", "बलूत-फल प्रहरी", "どんぐり衛兵", "도토리 경비병",
            "Palamut Muhafızı", "جندي البلوط", "Bantay Akorn"]),
    ],
    3: [
        ("Golden Blaze", [
            "Chama Dourada", "Api Emas", "Kobaran Emas", "เปลวเพลิงทองคำ", "Ngọn Lửa Vàng", "Llama Dorada",
            "Золотое пламя", "Flamme d'Or", "Goldene Flamme", "सुनहरी ज्वाला", "ゴールデンブレイズ", "황금 불꽃",
            "Altın Alev", "اللهب الذهبي", "Gintong Liyab"]),
        ("Ruby Streak", [
            "Rastro Rubi", "Jalur Delima", "Jejak Rubi", "สายฟ้าทับทิม", "Vệt Hồng Ngọc", "Estela Rubí",
            "Рубиновый след", "Traînée Rubis", "Rubinspur", "माणिक लकीर", "ルビーストリーク", "루비 스트릭",
            "Yakut Şimşek", "وميض الياقوت", "Guhit Rubi"]),
        ("Silver Flash", [
            "Relâmpago Prateado", "Kilat Perak", "Kilatan Perak", "แสงวาบสีเงิน", "Tia Chớp Bạc", "Destello Plateado",
            "Серебряная вспышка", "Éclair d'Argent", "Silberblitz", "चांदी चमक", "シルバーフラッシュ", "은빛 섬광",
            "Gümüş Işık", "البرق الفضي", "Pilak na Kislap"]),
        ("Copper Wheels", [
            "Rodas de Cobre", "Roda Tembaga", "Roda Tembaga", "ล้อทองแดง", "Bánh Xe Đồng", "Ruedas de Cobre",
            "Медные колёса", "Roues de Cuivre", "Kupferräder", "तांबे के पहिए", "カッパーホイール", "구리 바퀴",
            "Bakır Tekerlek", "العجلات النحاسية", "Gulong na Tanso"]),
        ("Rusty Rocket", [
            "Foguete Enferrujado", "Roket Berkarat", "Roket Karatan", "จรวดสนิมเขรอะ", "Tên Lửa Gỉ Sét",
            "Cohete Oxidado", "Ржавая ракета", "Fusée Rouillée", "Rostrakete", "जंग लगा रॉकेट", "サビサビロケット",
            "녹슨 로켓", "Paslı Roket", "الصاروخ الصدئ", "Kalawanging Rocket"]),
    ],
    4: [
        ("Storm Titan", [
            "Titã da Tempestade", "Titan Ribut", "Titan Badai", "ไททันแห่งพายุ", "Titan Bão Tố", "Titán de la Tormenta",
            "Титан бури", "Titan des Tempêtes", "Sturmtitan", "तूफ़ान टाइटन", "嵐の巨人", "폭풍의 거인",
            "Fırtına Titanı", "عملاق العاصفة", "Titan ng Bagyo"]),
        ("Thunder Hawk", [
            "Falcão Trovão", "Helang Guruh", "Elang Guntur", "เหยี่ยวสายฟ้า", "Diều Hâu Sấm Sét", "Halcón del Trueno",
            "Громовой ястреб", "Faucon Tonnerre", "Donnerfalke", "वज्र बाज़", "雷鷹", "천둥 매", "Yıldırım Şahin",
            "صقر الرعد", "Lawin ng Kulog"]),
        ("Gale Knight", [
            "Cavaleiro do Vendaval", "Kesatria Angin", "Ksatria Angin", "อัศวินวายุ", "Hiệp Sĩ Gió",
            "Caballero del Vendaval", "Рыцарь ветров", "Chevalier des Bourrasques", "Windritter", "आंधी योद्धा",
            "疾風の騎士", "질풍 기사", "Rüzgâr Şövalyesi", "فارس الريح", "Kabalyero ng Hangin"]),
        ("Breeze Monk", [
            "Monge da Brisa", "Sami Bayu", "Biksu Angin", "นักพรตสายลม", "Tu Sĩ Làn Gió", "Monje de la Brisa",
            "Монах бриза", "Moine de la Brise", "Brisenmönch", "पवन साधु", "そよ風の僧", "산들바람 수도승",
            "Meltem Keşişi", "راهب النسيم", "Monghe ng Simoy"]),
        ("Mist Runner", [
            "Corredor da Névoa", "Pelari Kabus", "Pelari Kabut", "นักวิ่งสายหมอก", "Người Chạy Sương Mù",
            "Corredor de la Niebla", "Бегущий в тумане", "Coureur des Brumes", "Nebelläufer", "कोहरा धावक",
            "霧のランナー", "안개 질주자", "Sis Koşucusu", "عدّاء الضباب", "Mananakbo ng Ulap"]),
    ],
    5: [
        ("Pearl Queen", [
            "Rainha Pérola", "Ratu Mutiara", "Ratu Mutiara", "ราชินีไข่มุก", "Nữ Hoàng Ngọc Trai", "Reina Perla",
            "Жемчужная королева", "Reine des Perles", "Perlenkönigin", "मोती रानी", "真珠の女王", "진주 여왕",
            "İnci Kraliçe", "ملكة اللؤلؤ", "Reyna ng Perlas"]),
        ("Coral Pirate", [
            "Pirata do Coral", "Lanun Karang", "Bajak Laut Karang", "โจรสลัดปะการัง", "Hải Tặc San Hô",
            "Pirata de Coral", "Коралловый пират", "Pirate du Corail", "Korallenpirat", "मूंगा समुद्री डाकू",
            "サンゴの海賊", "산호 해적", "Mercan Korsanı", "قرصان المرجان", "Piratang Koral"]),
        ("Tide Sailor", [
            "Marinheiro das Marés", "Kelasi Pasang", "Pelaut Pasang", "กะลาสีกระแสน้ำ", "Thủy Thủ Thủy Triều",
            "Marinero de Mareas", "Мореход приливов", "Marin des Marées", "Gezeitenmatrose", "ज्वार नाविक",
            "潮の船乗り", "조류 선원", "Gelgit Denizcisi", "بحّار المدّ", "Marinong Taog"]),
        ("Shell Diver", [
            "Mergulhador das Conchas", "Penyelam Kerang", "Penyelam Kerang", "นักดำน้ำเปลือกหอย", "Thợ Lặn Vỏ Sò",
            "Buzo de Conchas", "Ныряльщик за ракушками", "Plongeur aux Coquillages", "Muscheltaucher", "सीप गोताखोर",
            "貝のダイバー", "조개 잠수부", "Deniz Kabuğu Dalgıcı", "غوّاص الأصداف", "Maninisid ng Kabibe"]),
        ("Sand Fisher", [
            "Pescador da Areia", "Nelayan Pasir", "Nelayan Pasir", "ชาวประมงผืนทราย", "Ngư Dân Cát",
            "Pescador de Arena", "Песчаный рыбак", "Pêcheur des Sables", "Sandfischer", "रेत मछुआरा", "砂浜の釣り人",
            "모래 낚시꾼", "Kum Balıkçısı", "صيّاد الرمال", "Mangingisda sa Buhangin"]),
    ],
    6: [
        ("Berry Champion", [
            "Campeão Amora", "Juara Beri", "Juara Beri", "แชมป์เบอร์รี่", "Nhà Vô Địch Dâu", "Campeón Baya",
            "Ягодный чемпион", "Champion des Baies", "Beerenchampion", "बेरी चैंपियन", "ベリーチャンピオン",
            "베리 챔피언", "Böğürtlen Şampiyonu", "بطل التوت", "Kampeong Berry"]),
        ("Cactus Boxer", [
            "Boxeador Cacto", "Peninju Kaktus", "Petinju Kaktus", "นักมวยกระบองเพชร", "Võ Sĩ Xương Rồng",
            "Boxeador Cactus", "Кактус-боксёр", "Boxeur Cactus", "Kaktusboxer", "कैक्टस मुक्केबाज़", "サボテンボクサー",
            "선인장 복서", "Kaktüs Boksör", "الملاكم الصبّار", "Boksingerong Kaktus"]),
        ("Pumpkin Wrestler", [
            "Lutador Abóbora", "Ahli Gusti Labu", "Pegulat Labu", "นักมวยปล้ำฟักทอง", "Đô Vật Bí Ngô",
            "Luchador Calabaza", "Тыква-борец", "Lutteur Citrouille", "Kürbisringer", "कद्दू पहलवान", "カボチャレスラー",
            "호박 레슬러", "Balkabağı Güreşçi", "المصارع اليقطين", "Mambubunong Kalabasa"]),
        ("Daisy Kid", [
            "Garoto Margarida", "Budak Daisy", "Bocah Daisy", "หนูน้อยเดซี่", "Nhóc Hoa Cúc", "Niño Margarita",
            "Малыш Ромашка", "P'tit Marguerite", "Gänseblümchen-Kid", "डेज़ी बच्चा", "デイジーキッズ", "데이지 꼬마",
            "Papatya Çocuk", "طفل الأقحوان", "Batang Daisy"]),
        ("Pebble Rookie", [
            "Novato Pedrinha", "Rekrut Kerikil", "Pemula Kerikil", "มือใหม่ก้อนกรวด", "Tân Binh Sỏi", "Novato Guijarro",
            "Галечный новичок", "Recrue Caillou", "Kiesel-Neuling", "कंकड़ नौसिखिया", "小石ルーキー", "조약돌 신인",
            "Çakıl Çaylak", "مبتدئ الحصى", "Baguhang Bato"]),
    ],
}

# Descriptions of the S-grade skins (the others show the card layout without a description).
SKIN_CONTENT = {
    1: ("Legendary armor of the Nova fleet's leader.", [
        "Armadura lendária do líder da frota Nova.", "Perisai legenda ketua armada Nova.",
        "Zirah legendaris pemimpin armada Nova.", "ชุดเกราะในตำนานของผู้นำกองยานโนวา",
        "Bộ giáp huyền thoại của thủ lĩnh hạm đội Nova.", "Armadura legendaria del líder de la flota Nova.",
        "Легендарная броня командира флота Нова.", "Armure légendaire du chef de la flotte Nova.",
        "Legendäre Rüstung des Anführers der Nova-Flotte.", "नोवा बेड़े के नायक का पौराणिक कवच।",
        "ノヴァ艦隊を率いる者の伝説の鎧。", "노바 함대 지휘관의 전설적인 갑옷.", "Nova filosu liderinin efsanevi zırhı.",
        "الدرع الأسطوري لقائد أسطول نوفا.", "Maalamat na baluti ng pinuno ng Nova fleet."]),
    2: ("Ancient guardian of the great forest.", [
        "Antigo guardião da grande floresta.", "Penjaga purba hutan besar.", "Penjaga kuno hutan raya.",
        "ผู้พิทักษ์โบราณแห่งพงไพรใหญ่", "Hộ vệ cổ xưa của khu rừng lớn.", "Antiguo guardián del gran bosque.",
        "Древний страж великого леса.", "Ancien gardien de la grande forêt.", "Uralter Wächter des großen Waldes.",
        "महान वन का प्राचीन रक्षक।", "大いなる森の古き守護者。", "거대한 숲의 고대 수호자.",
        "Büyük ormanın kadim koruyucusu.", "الحارس القديم للغابة العظيمة.",
        "Sinaunang tagapagbantay ng malaking gubat."]),
    3: ("A car of pure gold that leaves flames behind.", [
        "Um carro de ouro puro que deixa chamas para trás.", "Kereta emas tulen yang meninggalkan jejak api.",
        "Mobil emas murni yang meninggalkan jejak api.", "รถทองคำแท้ที่ทิ้งเปลวไฟไว้เบื้องหลัง",
        "Chiếc xe vàng ròng để lại vệt lửa phía sau.", "Un coche de oro puro que deja llamas a su paso.",
        "Машина из чистого золота, оставляющая за собой пламя.",
        "Une voiture en or pur qui laisse des flammes derrière elle.",
        "Ein Wagen aus reinem Gold, der Flammen hinterlässt.", "शुद्ध सोने की कार जो पीछे लपटें छोड़ती है।",
        "炎の軌跡を残す純金のマシン。", "불꽃을 남기며 달리는 순금 자동차.", "Arkasında alev bırakan saf altın bir araba.",
        "سيارة من الذهب الخالص تترك اللهب خلفها.", "Kotseng purong ginto na nag-iiwan ng apoy."]),
    4: ("A giant who commands the thunderclouds.", [
        "Um gigante que comanda as nuvens de trovoada.", "Gergasi yang menguasai awan guruh.",
        "Raksasa yang memerintah awan petir.", "ยักษ์ผู้บัญชาเมฆฟ้าคะนอง", "Gã khổng lồ điều khiển mây giông.",
        "Un gigante que domina los nubarrones.", "Великан, повелевающий грозовыми тучами.",
        "Un géant qui commande aux nuages d'orage.", "Ein Riese, der über die Gewitterwolken gebietet.",
        "गरजते बादलों पर राज करने वाला दानव।", "雷雲を操る巨人。", "뇌운을 다스리는 거인.",
        "Fırtına bulutlarına hükmeden bir dev.", "عملاق يتحكم في سحب الرعد.", "Higanteng nag-uutos sa mga ulap-kulog."]),
    5: ("Ruler of the glowing lantern seas.", [
        "Soberana dos mares de lanternas brilhantes.", "Pemerintah lautan tanglung bercahaya.",
        "Penguasa lautan lentera yang berkilau.", "ผู้ปกครองท้องทะเลโคมไฟเรืองแสง",
        "Người cai trị biển đèn lồng rực sáng.", "Soberana de los mares de faroles brillantes.",
        "Повелительница морей сияющих фонарей.", "Souveraine des mers aux lanternes lumineuses.",
        "Herrscherin der leuchtenden Laternenmeere.", "चमकते लालटेन सागरों की शासक।", "輝くランタンの海を統べる者。",
        "빛나는 등불 바다의 지배자.", "Parlayan fener denizlerinin hükümdarı.", "حاكمة بحار الفوانيس المضيئة.",
        "Pinuno ng kumikinang na dagat ng parol."]),
    6: ("Undefeated champion of the berry league.", [
        "Campeão invicto da liga das amoras.", "Juara tanpa kalah liga beri.", "Juara tak terkalahkan liga beri.",
        "แชมป์ไร้พ่ายแห่งลีกเบอร์รี่", "Nhà vô địch bất bại của giải đấu Dâu.",
        "Campeón invicto de la liga de las bayas.", "Непобедимый чемпион ягодной лиги.",
        "Champion invaincu de la ligue des baies.", "Ungeschlagener Champion der Beerenliga.",
        "बेरी लीग का अजेय चैंपियन।", "ベリーリーグ無敗のチャンピオン。", "베리 리그의 무패 챔피언.",
        "Böğürtlen liginin yenilmez şampiyonu.", "بطل دوري التوت الذي لا يُهزم.",
        "Walang talong kampeon ng berry league."]),
}
