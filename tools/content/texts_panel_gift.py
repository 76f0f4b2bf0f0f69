# Texts of the gift panel (UIGift2_Rs). Key = English text; 15 translations in the column order of
# make_config.LANG_COLUMNS[1:].

TEXTS = [
    ("This gift is free!", [
        "Este presente é grátis!", "Hadiah ini percuma!", "Hadiah ini gratis!", "ของขวัญนี้ฟรี!",
        "Món quà này miễn phí!", "¡Este regalo es gratis!", "Этот подарок бесплатный!", "Ce cadeau est gratuit !",
        "Dieses Geschenk ist gratis!", "यह उपहार मुफ़्त है!", "このギフトは無料です！", "이 선물은 무료예요!",
        "Bu hediye ücretsiz!", "هذه الهدية مجانية!", "Libre ang regalong ito!"]),
    ("Watch a video to claim your gift", [
        "Assista a um vídeo para pegar seu presente", "Tonton video untuk menuntut hadiah anda",
        "Tonton video untuk mengklaim hadiahmu", "ดูวิดีโอเพื่อรับของขวัญ", "Xem video để nhận quà",
        "Mira un video para reclamar tu regalo", "Посмотри видео, чтобы забрать подарок",
        "Regarde une vidéo pour obtenir ton cadeau", "Sieh dir ein Video an, um dein Geschenk zu holen",
        "अपना उपहार पाने के लिए वीडियो देखें", "動画を見てギフトを受け取ろう", "동영상을 보고 선물을 받으세요",
        "Hediyeni almak için bir video izle", "شاهد فيديو للحصول على هديتك", "Manood ng video para makuha ang regalo"]),
]
