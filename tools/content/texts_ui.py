# Texts of our own panel templates (titles, buttons, captions). Key = English text.
# Each entry: key -> 15 translations in the column order of LANG_COLUMNS[1:].

UI_TEXTS = [
    ("Tintmaze", ["Tintmaze"] * 15),
    ("Loading...", [
        "Carregando...", "Memuatkan...", "Memuat...", "กำลังโหลด...", "Đang tải...", "Cargando...", "Загрузка...",
        "Chargement...", "Wird geladen...", "लोड हो रहा है...", "読み込み中...", "로딩 중...", "Yükleniyor...",
        "جارٍ التحميل...", "Naglo-load..."]),
    ("TERMS & PRIVACY", [
        "TERMOS E PRIVACIDADE", "SYARAT & PRIVASI", "KETENTUAN & PRIVASI", "ข้อตกลงและความเป็นส่วนตัว",
        "ĐIỀU KHOẢN & BẢO MẬT", "TÉRMINOS Y PRIVACIDAD", "УСЛОВИЯ И КОНФИДЕНЦИАЛЬНОСТЬ", "CONDITIONS ET CONFIDENTIALITÉ",
        "BEDINGUNGEN & DATENSCHUTZ", "शर्तें और गोपनीयता", "規約とプライバシー", "약관 및 개인정보", "KOŞULLAR VE GİZLİLİK",
        "الشروط والخصوصية", "MGA TUNTUNIN AT PRIVACY"]),
    ("To play, please accept our Privacy Policy and Terms of Use.", [
        "Para jogar, aceite nossa Política de Privacidade e os Termos de Uso.",
        "Untuk bermain, sila terima Dasar Privasi dan Syarat Penggunaan kami.",
        "Untuk bermain, harap setujui Kebijakan Privasi dan Ketentuan Penggunaan kami.",
        "กรุณายอมรับนโยบายความเป็นส่วนตัวและข้อตกลงผู้ใช้ก่อนเริ่มเล่น",
        "Để chơi, vui lòng đồng ý với Chính sách bảo mật và Điều khoản sử dụng.",
        "Para jugar, acepta nuestra Política de Privacidad y los Términos de Uso.",
        "Чтобы играть, примите нашу политику конфиденциальности и условия использования.",
        "Pour jouer, veuillez accepter notre politique de confidentialité et nos conditions d'utilisation.",
        "Um zu spielen, akzeptiere bitte unsere Datenschutzbestimmungen und Nutzungsbedingungen.",
        "खेलने के लिए कृपया हमारी गोपनीयता नीति और उपयोग की शर्तें स्वीकार करें।",
        "プレイするにはプライバシーポリシーと利用規約に同意してください。",
        "플레이하려면 개인정보 처리방침과 이용약관에 동의해 주세요.",
        "Oynamak için lütfen Gizlilik Politikamızı ve Kullanım Koşullarımızı kabul et.",
        "للعب، يرجى قبول سياسة الخصوصية وشروط الاستخدام.",
        "Para makapaglaro, pakitanggap ang aming Privacy Policy at Terms of Use."]),
    ("ACCEPT", [
        "ACEITAR", "TERIMA", "SETUJU", "ยอมรับ", "ĐỒNG Ý", "ACEPTAR", "ПРИНЯТЬ", "ACCEPTER", "ANNEHMEN", "स्वीकार करें",
        "同意する", "동의", "KABUL ET", "موافق", "TANGGAPIN"]),
    ("DECLINE", [
        "RECUSAR", "TOLAK", "TOLAK", "ปฏิเสธ", "TỪ CHỐI", "RECHAZAR", "ОТКЛОНИТЬ", "REFUSER", "ABLEHNEN", "अस्वीकार करें",
        "同意しない", "거부", "REDDET", "رفض", "TANGGIHAN"]),
    ("SETTINGS", [
        "CONFIGURAÇÕES", "TETAPAN", "PENGATURAN", "ตั้งค่า", "CÀI ĐẶT", "AJUSTES", "НАСТРОЙКИ", "PARAMÈTRES",
        "EINSTELLUNGEN", "सेटिंग्स", "設定", "설정", "AYARLAR", "الإعدادات", "MGA SETTING"]),
    ("Sound", [
        "Som", "Bunyi", "Suara", "เสียง", "Âm thanh", "Sonido", "Звук", "Son", "Ton", "ध्वनि", "効果音", "효과음", "Ses",
        "الصوت", "Tunog"]),
    ("Music", [
        "Música", "Muzik", "Musik", "เพลง", "Nhạc", "Música", "Музыка", "Musique", "Musik", "संगीत", "音楽", "음악", "Müzik",
        "الموسيقى", "Musika"]),
    ("Vibration", [
        "Vibração", "Getaran", "Getaran", "การสั่น", "Rung", "Vibración", "Вибрация", "Vibration", "Vibration", "कंपन",
        "バイブ", "진동", "Titreşim", "الاهتزاز", "Pag-vibrate"]),
    ("Contact Us", [
        "Fale Conosco", "Hubungi Kami", "Hubungi Kami", "ติดต่อเรา", "Liên hệ", "Contáctanos", "Связаться с нами",
        "Nous contacter", "Kontakt", "संपर्क करें", "お問い合わせ", "문의하기", "Bize Ulaşın", "اتصل بنا",
        "Makipag-ugnayan"]),
    ("Terms of Use", [
        "Termos de Uso", "Syarat Penggunaan", "Syarat Penggunaan", "ข้อตกลงผู้ใช้", "Điều khoản Sử dụng",
        "Términos de Uso", "Условия использования", "Conditions d'utilisation", "Nutzungsbedingungen",
        "उपयोग की शर्तें", "利用規約", "이용약관", "Kullanım Koşulları", "شروط الاستخدام", "Mga Tuntunin ng Paggamit"]),
    ("Privacy Policy", [
        "Política de Privacidade", "Dasar Privasi", "Kebijakan Privasi", "นโยบายความเป็นส่วนตัว", "Chính sách bảo mật",
        "Política de Privacidad", "Политика конфиденциальности", "Politique de confidentialité",
        "Datenschutzerklärung", "गोपनीयता नीति", "プライバシーポリシー", "개인정보 처리방침", "Gizlilik Politikası",
        "سياسة الخصوصية", "Patakaran sa Privacy"]),
    ("Enjoying Tintmaze?", [
        "Está gostando de Tintmaze?", "Seronok bermain Tintmaze?", "Suka main Tintmaze?", "ชอบ Tintmaze ไหม?",
        "Bạn thích Tintmaze chứ?", "¿Te gusta Tintmaze?", "Нравится Tintmaze?", "Vous aimez Tintmaze ?",
        "Gefällt dir Tintmaze?", "क्या आपको Tintmaze पसंद है?", "Tintmazeは楽しいですか?", "Tintmaze 재미있나요?",
        "Tintmaze'i sevdin mi?", "هل تستمتع بلعبة Tintmaze؟", "Nag-eenjoy ka ba sa Tintmaze?"]),
    ("Thank you! Please rate us 5 stars.", [
        "Obrigado! Avalie-nos com 5 estrelas.", "Terima kasih! Sila beri kami 5 bintang.",
        "Terima kasih! Beri kami 5 bintang, ya.", "ขอบคุณ! ให้คะแนนเรา 5 ดาวนะ", "Cảm ơn bạn! Hãy đánh giá 5 sao nhé.",
        "¡Gracias! Valóranos con 5 estrellas.", "Спасибо! Поставьте нам 5 звёзд.",
        "Merci ! Donnez-nous 5 étoiles.", "Danke! Bitte bewerte uns mit 5 Sternen.",
        "धन्यवाद! कृपया हमें 5 स्टार दें।", "ありがとう!星5つで評価してください。", "감사합니다! 별 5개로 평가해 주세요.",
        "Teşekkürler! Lütfen bize 5 yıldız ver.", "شكرًا لك! قيّمنا بـ 5 نجوم من فضلك.",
        "Salamat! I-rate kami ng 5 bituin."]),
    ("Sorry! Tell us how we can improve.", [
        "Que pena! Conte-nos como podemos melhorar.", "Maaf! Beritahu kami cara untuk menambah baik.",
        "Maaf! Beri tahu kami apa yang bisa diperbaiki.", "ขออภัย! บอกเราหน่อยว่าควรปรับปรุงอะไร",
        "Rất tiếc! Hãy cho chúng tôi biết cần cải thiện gì.", "¡Lo sentimos! Dinos cómo podemos mejorar.",
        "Жаль! Расскажите, что нам улучшить.", "Désolés ! Dites-nous comment nous améliorer.",
        "Schade! Sag uns, was wir besser machen können.", "माफ़ कीजिए! बताइए हम क्या बेहतर करें।",
        "ごめんなさい!改善点を教えてください。", "죄송합니다! 개선할 점을 알려 주세요.",
        "Üzgünüz! Neyi geliştirebileceğimizi söyle.", "نأسف! أخبرنا كيف يمكننا التحسن.",
        "Paumanhin! Sabihin sa amin kung paano kami gagaling."]),
    ("RATE US", [
        "AVALIE", "NILAI KAMI", "BERI NILAI", "ให้คะแนน", "ĐÁNH GIÁ", "VALÓRANOS", "ОЦЕНИТЬ", "NOTEZ-NOUS", "BEWERTEN",
        "रेटिंग दें", "評価する", "평가하기", "PUAN VER", "قيّمنا", "I-RATE KAMI"]),
    ("FEEDBACK", [
        "OPINIÃO", "MAKLUM BALAS", "MASUKAN", "ส่งความคิดเห็น", "GÓP Ý", "OPINIÓN", "ОТЗЫВ", "AVIS", "FEEDBACK",
        "सुझाव", "ご意見", "의견 보내기", "GERİ BİLDİRİM", "ملاحظات", "FEEDBACK"]),
    ("INSTRUCTIONS", [
        "INSTRUÇÕES", "ARAHAN", "PETUNJUK", "คำแนะนำ", "HƯỚNG DẪN", "INSTRUCCIONES", "ИНСТРУКЦИЯ", "INSTRUCTIONS",
        "ANLEITUNG", "निर्देश", "遊び方", "안내", "TALİMATLAR", "التعليمات", "MGA TAGUBILIN"]),
    ("CLAIM", [
        "RESGATAR", "TUNTUT", "KLAIM", "รับ", "NHẬN", "RECLAMAR", "ЗАБРАТЬ", "RÉCUPÉRER", "ABHOLEN", "लें", "受け取る",
        "받기", "AL", "استلام", "KUNIN"]),
    ("NO THANKS", [
        "NÃO, OBRIGADO", "TIDAK, TERIMA KASIH", "TIDAK, TERIMA KASIH", "ไม่เป็นไร", "KHÔNG, CẢM ƠN", "NO, GRACIAS",
        "НЕТ, СПАСИБО", "NON MERCI", "NEIN DANKE", "नहीं, धन्यवाद", "いらない", "괜찮아요", "HAYIR, TEŞEKKÜRLER",
        "لا، شكرًا", "HUWAG NA"]),
    ("CONTINUE", [
        "CONTINUAR", "TERUSKAN", "LANJUTKAN", "ดำเนินการต่อ", "TIẾP TỤC", "CONTINUAR", "ДАЛЕЕ", "CONTINUER", "WEITER",
        "जारी रखें", "続ける", "계속", "DEVAM", "متابعة", "MAGPATULOY"]),
    ("OK", ["OK", "OK", "OK", "ตกลง", "OK", "OK", "ОК", "OK", "OK", "ठीक है", "OK", "확인", "TAMAM", "حسنًا", "OK"]),
    ("SUBMIT", [
        "ENVIAR", "HANTAR", "KIRIM", "ส่ง", "GỬI", "ENVIAR", "ОТПРАВИТЬ", "VALIDER", "SENDEN", "सबमिट करें", "送信",
        "제출", "GÖNDER", "إرسال", "I-SUBMIT"]),
    ("CONFIRM", [
        "CONFIRMAR", "SAHKAN", "KONFIRMASI", "ยืนยัน", "XÁC NHẬN", "CONFIRMAR", "ПОДТВЕРДИТЬ", "CONFIRMER",
        "BESTÄTIGEN", "पुष्टि करें", "決定", "확인", "ONAYLA", "تأكيد", "KUMPIRMAHIN"]),
    ("FREE", [
        "GRÁTIS", "PERCUMA", "GRATIS", "ฟรี", "MIỄN PHÍ", "GRATIS", "БЕСПЛАТНО", "GRATUIT", "GRATIS", "मुफ़्त", "無料",
        "무료", "ÜCRETSİZ", "مجانًا", "LIBRE"]),
    ("SKIP", [
        "PULAR", "LANGKAU", "LEWATI", "ข้าม", "BỎ QUA", "SALTAR", "ПРОПУСТИТЬ", "PASSER", "ÜBERSPRINGEN", "छोड़ें",
        "スキップ", "건너뛰기", "ATLA", "تخطٍّ", "LAKTAWAN"]),
    ("Swipe to move the ball", [
        "Deslize para mover a bola", "Leret untuk menggerakkan bola", "Geser untuk menggerakkan bola",
        "ปัดเพื่อเลื่อนลูกบอล", "Vuốt để di chuyển quả bóng", "Desliza para mover la bola", "Проведите, чтобы катить шар",
        "Glissez pour déplacer la balle", "Wische, um die Kugel zu bewegen", "गेंद चलाने के लिए स्वाइप करें",
        "スワイプでボールを動かそう", "스와이프해서 공을 움직이세요", "Topu hareket ettirmek için kaydır",
        "اسحب لتحريك الكرة", "Mag-swipe para igalaw ang bola"]),
    ("BONUS DIAMONDS", [
        "DIAMANTES BÔNUS", "BERLIAN BONUS", "BONUS BERLIAN", "เพชรโบนัส", "KIM CƯƠNG THƯỞNG", "DIAMANTES EXTRA",
        "БОНУСНЫЕ АЛМАЗЫ", "DIAMANTS BONUS", "BONUS-DIAMANTEN", "बोनस हीरे", "ボーナスダイヤ", "보너스 다이아몬드",
        "BONUS ELMAS", "ماسات إضافية", "BONUS NA DIAMANTE"]),
    ("WELCOME GIFT", [
        "PRESENTE DE BOAS-VINDAS", "HADIAH SELAMAT DATANG", "HADIAH SAMBUTAN", "ของขวัญต้อนรับ", "QUÀ CHÀO MỪNG",
        "REGALO DE BIENVENIDA", "ПРИВЕТСТВЕННЫЙ ПОДАРОК", "CADEAU DE BIENVENUE", "WILLKOMMENSGESCHENK", "स्वागत उपहार",
        "ウェルカムギフト", "환영 선물", "HOŞ GELDİN HEDİYESİ", "هدية ترحيبية", "WELCOME GIFT"]),
    ("BONUS CHESTS", [
        "BAÚS BÔNUS", "PETI BONUS", "PETI BONUS", "หีบโบนัส", "RƯƠNG THƯỞNG", "COFRES EXTRA", "БОНУСНЫЕ СУНДУКИ",
        "COFFRES BONUS", "BONUSTRUHEN", "बोनस संदूक", "ボーナス宝箱", "보너스 상자", "BONUS SANDIKLAR", "صناديق إضافية",
        "BONUS NA KABAN"]),
    ("CONGRATULATIONS!", [
        "PARABÉNS!", "TAHNIAH!", "SELAMAT!", "ยินดีด้วย!", "CHÚC MỪNG!", "¡ENHORABUENA!", "ПОЗДРАВЛЯЕМ!", "FÉLICITATIONS !",
        "GLÜCKWUNSCH!", "बधाई हो!", "おめでとう!", "축하합니다!", "TEBRİKLER!", "تهانينا!", "BINABATI KITA!"]),
    ("FREE GIFT", [
        "PRESENTE GRÁTIS", "HADIAH PERCUMA", "HADIAH GRATIS", "ของขวัญฟรี", "QUÀ MIỄN PHÍ", "REGALO GRATIS",
        "БЕСПЛАТНЫЙ ПОДАРОК", "CADEAU GRATUIT", "GRATISGESCHENK", "मुफ़्त उपहार", "無料ギフト", "무료 선물",
        "ÜCRETSİZ HEDİYE", "هدية مجانية", "LIBRENG REGALO"]),
    ("CHOOSE YOUR GAMES", [
        "ESCOLHA SEUS JOGOS", "PILIH PERMAINAN ANDA", "PILIH GAME-MU", "เลือกเกมของคุณ", "CHỌN TRÒ CHƠI CỦA BẠN",
        "ELIGE TUS JUEGOS", "ВЫБЕРИТЕ ИГРЫ", "CHOISISSEZ VOS JEUX", "WÄHLE DEINE SPIELE", "अपने गेम चुनें",
        "ゲームを選ぼう", "게임 선택", "OYUNLARINI SEÇ", "اختر ألعابك", "PUMILI NG MGA LARO"]),
    ("Pick up to 3 games to redeem for.", [
        "Escolha até 3 jogos para resgatar.", "Pilih sehingga 3 permainan untuk ditebus.",
        "Pilih hingga 3 game untuk ditukar.", "เลือกเกมที่จะแลกได้สูงสุด 3 เกม", "Chọn tối đa 3 trò chơi để đổi thưởng.",
        "Elige hasta 3 juegos para canjear.", "Выберите до 3 игр для обмена.", "Choisissez jusqu'à 3 jeux.",
        "Wähle bis zu 3 Spiele zum Einlösen.", "रिडीम के लिए अधिकतम 3 गेम चुनें।", "交換するゲームを3つまで選べます。",
        "교환할 게임을 최대 3개 고르세요.", "Ödül için en fazla 3 oyun seç.", "اختر حتى 3 ألعاب للاستبدال.",
        "Pumili ng hanggang 3 laro na ire-redeem."]),
    ("REDEEM", [
        "RESGATAR", "TEBUS", "TUKAR", "แลก", "ĐỔI", "CANJEAR", "ОБМЕНЯТЬ", "ÉCHANGER", "EINLÖSEN", "रिडीम करें", "交換",
        "교환", "AL", "استبدال", "I-REDEEM"]),
    ("EXCHANGE", [
        "TROCAR", "TUKAR", "TUKAR", "แลกเปลี่ยน", "ĐỔI", "CAMBIAR", "ОБМЕН", "CONVERTIR", "TAUSCHEN", "बदलें", "両替",
        "환전", "DEĞİŞTİR", "تبديل", "IPAGPALIT"]),
    ("COIN EXCHANGE", [
        "TROCA DE MOEDAS", "TUKARAN SYILING", "TUKAR KOIN", "แลกเหรียญ", "ĐỔI XU", "CAMBIO DE MONEDAS", "ОБМЕН МОНЕТ",
        "ÉCHANGE DE PIÈCES", "MÜNZTAUSCH", "सिक्का विनिमय", "コイン両替", "코인 환전", "ALTIN TAKASI", "تبديل العملات",
        "PALITAN NG BARYA"]),
    ("Watch videos to activate the order", [
        "Assista a vídeos para ativar o pedido", "Tonton video untuk aktifkan pesanan",
        "Tonton video untuk aktifkan pesanan", "ดูวิดีโอเพื่อเปิดใช้งานคำสั่งแลก", "Xem video để kích hoạt đơn",
        "Mira vídeos para activar el pedido", "Смотрите видео, чтобы активировать заказ",
        "Regardez des vidéos pour l'activer", "Videos ansehen zum Aktivieren",
        "ऑर्डर सक्रिय करने के लिए वीडियो देखें", "動画を見て注文を有効にしよう", "동영상을 시청해 주문을 활성화하세요",
        "Siparişi etkinleştirmek için video izle", "شاهد مقاطع فيديو لتفعيل الطلب",
        "Manood ng video para ma-activate ang order"]),
    ("Processing, please wait", [
        "Processando, aguarde", "Sedang diproses, sila tunggu", "Sedang diproses, harap tunggu",
        "กำลังดำเนินการ โปรดรอ", "Đang xử lý, vui lòng chờ", "Procesando, espera", "Обработка, подождите",
        "Traitement en cours, patientez", "Wird bearbeitet, bitte warten", "प्रोसेस हो रहा है, कृपया रुकें",
        "処理中です。お待ちください", "처리 중입니다. 잠시 기다려 주세요", "İşleniyor, lütfen bekle",
        "جارٍ المعالجة، يرجى الانتظار", "Pinoproseso, pakihintay"]),
    ("SPEED UP", [
        "ACELERAR", "PERCEPAT", "PERCEPAT", "เร่งเวลา", "TĂNG TỐC", "ACELERAR", "УСКОРИТЬ", "ACCÉLÉRER", "BESCHLEUNIGEN",
        "तेज़ करें", "短縮", "가속", "HIZLANDIR", "تسريع", "PABILISIN"]),
    ("Order expired", [
        "Pedido expirado", "Pesanan tamat tempoh", "Pesanan kedaluwarsa", "คำสั่งแลกหมดอายุ", "Đơn đã hết hạn",
        "Pedido caducado", "Срок заказа истёк", "Commande expirée", "Bestellung abgelaufen", "ऑर्डर की अवधि समाप्त",
        "注文の期限切れ", "주문 기간 만료", "Siparişin süresi doldu", "انتهت صلاحية الطلب", "Nag-expire ang order"]),
    ("ENTER PLAYER ID", [
        "INSIRA O ID DE JOGADOR", "MASUKKAN ID PEMAIN", "MASUKKAN ID PEMAIN", "กรอก ID ผู้เล่น", "NHẬP ID NGƯỜI CHƠI",
        "INTRODUCE TU ID", "ВВЕДИТЕ ID ИГРОКА", "SAISIR L'IDENTIFIANT", "SPIELER-ID EINGEBEN", "प्लेयर आईडी डालें",
        "プレイヤーID入力", "플레이어 ID 입력", "OYUNCU ID'Nİ GİR", "أدخل معرّف اللاعب", "ILAGAY ANG PLAYER ID"]),
    ("Player ID", [
        "ID de jogador", "ID Pemain", "ID Pemain", "ID ผู้เล่น", "ID người chơi", "ID de jugador", "ID игрока",
        "Identifiant de joueur", "Spieler-ID", "प्लेयर आईडी", "プレイヤーID", "플레이어 ID", "Oyuncu ID", "معرّف اللاعب",
        "Player ID"]),
    ("CONFIRM ORDER", [
        "CONFIRMAR PEDIDO", "SAHKAN PESANAN", "KONFIRMASI PESANAN", "ยืนยันคำสั่งแลก", "XÁC NHẬN ĐƠN",
        "CONFIRMAR PEDIDO", "ПОДТВЕРДИТЕ ЗАКАЗ", "CONFIRMER LA COMMANDE", "BESTELLUNG BESTÄTIGEN",
        "ऑर्डर की पुष्टि करें", "注文の確認", "주문 확인", "SİPARİŞİ ONAYLA", "تأكيد الطلب", "KUMPIRMAHIN ANG ORDER"]),
    ("You will get", [
        "Você receberá", "Anda akan dapat", "Kamu akan dapat", "คุณจะได้รับ", "Bạn sẽ nhận", "Recibirás", "Вы получите",
        "Vous recevrez", "Du erhältst", "आपको मिलेगा", "受け取れる量", "받을 보상", "Alacağın", "ستحصل على",
        "Makukuha mo"]),
    ("Time left", [
        "Tempo restante", "Masa berbaki", "Sisa waktu", "เวลาที่เหลือ", "Thời gian còn lại", "Tiempo restante",
        "Осталось времени", "Temps restant", "Verbleibende Zeit", "बचा समय", "残り時間", "남은 시간", "Kalan süre",
        "الوقت المتبقي", "Natitirang oras"]),
    ("SKINS", [
        "SKINS", "SKIN", "SKIN", "สกิน", "TRANG PHỤC", "ASPECTOS", "СКИНЫ", "SKINS", "SKINS", "स्किन", "スキン", "스킨",
        "KOSTÜMLER", "الأزياء", "MGA SKIN"]),
    ("GET PIECES", [
        "OBTER PEÇAS", "DAPAT KEPINGAN", "AMBIL KEPINGAN", "รับชิ้นส่วน", "NHẬN MẢNH", "OBTENER PIEZAS",
        "ПОЛУЧИТЬ", "OBTENIR", "TEILE HOLEN", "टुकड़े पाएं", "かけら獲得", "조각 받기", "PARÇA AL", "احصل على قطع",
        "KUMUHA NG PIECES"]),
    ("MORE PIECES", [
        "MAIS PEDAÇOS", "LEBIH KEPINGAN", "KEPINGAN TAMBAHAN", "ชิ้นส่วนเพิ่มเติม", "THÊM MẢNH", "MÁS FRAGMENTOS",
        "БОЛЬШЕ ФРАГМЕНТОВ", "PLUS DE FRAGMENTS", "MEHR TEILE", "और टुकड़े", "かけら追加", "추가 조각", "DAHA FAZLA PARÇA",
        "قطع إضافية", "DAGDAG NA PIECES"]),
    ("Watch a video to get these pieces", [
        "Assista a um vídeo para ganhar estes pedaços", "Tonton video untuk mendapatkan kepingan ini",
        "Tonton video untuk mendapatkan kepingan ini", "ดูวิดีโอเพื่อรับชิ้นส่วนเหล่านี้", "Xem video để nhận các mảnh này",
        "Mira un vídeo para conseguir estos fragmentos", "Посмотрите видео, чтобы получить эти фрагменты",
        "Regardez une vidéo pour obtenir ces fragments", "Sieh ein Video an, um diese Teile zu erhalten",
        "ये टुकड़े पाने के लिए वीडियो देखें", "動画を見てこのかけらを獲得", "동영상을 보고 이 조각을 받으세요",
        "Bu parçaları almak için video izle", "شاهد فيديو للحصول على هذه القطع",
        "Manood ng video para makuha ang mga piece na ito"]),
    ("RULES", [
        "REGRAS", "PERATURAN", "ATURAN", "กติกา", "LUẬT", "REGLAS", "ПРАВИЛА", "RÈGLES", "REGELN", "नियम", "ルール", "규칙",
        "KURALLAR", "القواعد", "MGA PANUNTUNAN"]),
    ("Progress cannot be saved", [
        "Não é possível salvar o progresso", "Kemajuan tidak dapat disimpan", "Progres tidak dapat disimpan",
        "ไม่สามารถบันทึกความคืบหน้าได้", "Không thể lưu tiến trình", "No se puede guardar el progreso",
        "Не удаётся сохранить прогресс", "Impossible d'enregistrer la progression",
        "Fortschritt kann nicht gespeichert werden", "प्रगति सहेजी नहीं जा सकती", "進行状況を保存できません",
        "진행 상황을 저장할 수 없습니다", "İlerleme kaydedilemiyor", "لا يمكن حفظ التقدم",
        "Hindi ma-save ang progreso"]),
]
