# Texts of the level-end panels: the bonus chests, their reward panel, the diamond draw and the big diamond gift.
# Each entry: key -> 15 translations in the column order of LANG_COLUMNS[1:] (make_config.py). Button words the
# other panels share (CLAIM, CONTINUE, FREE, REDEEM, SKINS) stay in texts_ui.py.

TEXTS = [
    ("BONUS", [
        "BÔNUS", "BONUS", "BONUS", "โบนัส", "THƯỞNG", "BONO", "БОНУС", "BONUS", "BONUS", "बोनस", "ボーナス", "보너스",
        "BONUS", "مكافأة", "BONUS"]),
    ("CONGRATULATIONS", [
        "PARABÉNS", "TAHNIAH", "SELAMAT", "ยินดีด้วย", "CHÚC MỪNG", "FELICIDADES", "ПОЗДРАВЛЯЕМ", "FÉLICITATIONS",
        "GLÜCKWUNSCH", "बधाई हो", "おめでとう", "축하해요", "TEBRİKLER", "تهانينا", "BINABATI KITA"]),
    ("Open a chest!", [
        "Abra um baú!", "Buka sebuah peti!", "Buka sebuah peti!", "เปิดหีบสักใบ!", "Mở một rương!", "¡Abre un cofre!",
        "Откройте сундук!", "Ouvrez un coffre !", "Öffne eine Truhe!", "एक संदूक खोलें!", "宝箱を開けよう！",
        "상자를 열어 보세요!", "Bir sandık aç!", "افتح صندوقًا!", "Magbukas ng baul!"]),
    ("OPEN", [
        "ABRIR", "BUKA", "BUKA", "เปิด", "MỞ", "ABRIR", "ОТКРЫТЬ", "OUVRIR", "ÖFFNEN", "खोलें", "開ける", "열기", "AÇ",
        "افتح", "BUKSAN"]),
    ("FREE SPIN", [
        "GIRO GRÁTIS", "PUTARAN PERCUMA", "PUTAR GRATIS", "หมุนฟรี", "QUAY MIỄN PHÍ", "GIRO GRATIS", "БЕСПЛАТНО",
        "TOUR GRATUIT", "GRATIS DREHEN", "मुफ़्त स्पिन", "無料で回す", "무료 스핀", "ÜCRETSİZ ÇEVİR", "دوران مجاني",
        "LIBRENG IKOT"]),
    ("SPIN", [
        "GIRAR", "PUTAR", "PUTAR", "หมุน", "QUAY", "GIRAR", "КРУТИТЬ", "TOURNER", "DREHEN", "स्पिन", "回す", "스핀",
        "ÇEVİR", "أدِر", "IKOT"]),
    ("MORE DIAMONDS", [
        "MAIS DIAMANTES", "LEBIH BERLIAN", "BERLIAN TAMBAHAN", "เพชรเพิ่มเติม", "THÊM KIM CƯƠNG", "MÁS DIAMANTES",
        "БОЛЬШЕ АЛМАЗОВ", "PLUS DE DIAMANTS", "MEHR DIAMANTEN", "और हीरे", "ダイヤをもっと", "다이아몬드 더 받기",
        "DAHA FAZLA ELMAS", "المزيد من الماسات", "DAGDAG NA DIAMANTE"]),
    ("DIAMOND GIFT", [
        "PRESENTE DE DIAMANTES", "HADIAH BERLIAN", "HADIAH BERLIAN", "ของขวัญเพชร", "QUÀ KIM CƯƠNG",
        "REGALO DE DIAMANTES", "АЛМАЗНЫЙ ПОДАРОК", "CADEAU DE DIAMANTS", "DIAMANTGESCHENK", "हीरों का उपहार",
        "ダイヤのギフト", "다이아몬드 선물", "ELMAS HEDİYESİ", "هدية الماس", "REGALONG DIAMANTE"]),
    ("No, thanks", [
        "Não, obrigado", "Tidak, terima kasih", "Tidak, terima kasih", "ไม่เป็นไร ขอบคุณ", "Không, cảm ơn",
        "No, gracias", "Нет, спасибо", "Non merci", "Nein, danke", "नहीं, धन्यवाद", "いいえ、けっこうです", "괜찮아요",
        "Hayır, teşekkürler", "لا، شكرًا", "Huwag na, salamat"]),
    ("Better luck next spin!", [
        "Mais sorte no próximo giro!", "Semoga lebih bertuah pada putaran seterusnya!",
        "Semoga lebih beruntung di putaran berikutnya!", "ขอให้โชคดีในการหมุนครั้งหน้า!",
        "Chúc may mắn hơn ở lượt quay sau!", "¡Más suerte en el próximo giro!", "Повезёт в следующий раз!",
        "Plus de chance au prochain tour !", "Mehr Glück beim nächsten Dreh!", "अगले स्पिन में बेहतर किस्मत!",
        "次の回転に期待しよう!", "다음 스핀엔 행운이 있기를!", "Bir sonraki çevirişte bol şans!",
        "حظًا أوفر في الدوران التالي!", "Mas swertehin sa susunod na ikot!"]),
]
