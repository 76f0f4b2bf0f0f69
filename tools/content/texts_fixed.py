# The fixed texts of the game: interface texts whose keys the game code names (the key is the English text).
# Each entry: key -> 15 translations in the column order of LANG_COLUMNS[1:].
# Placeholder numbers ("50", "300", "9980") are replaced by the code, so every translation keeps them.

LINK_ON = "<color=#ffffff>#u#h"
LINK_OFF = "#h#u </color>"


def link(text):
    return LINK_ON + text + LINK_OFF


def queue(prefix):
    return prefix + "  <color=#00AB02>9980</color>"


AGREE_KEY = "Agree the  " + link("Privacy Policy") + " & " + link("Terms of Use")

INSTRUCTIONS_EN = [
    "· Collect skin pieces and rewards by playing the game.",
    "· Cheating is strictly prohibited, if found, we will cancel all rewards.",
    "NOTE:",
    "This app does not provide any cheating method to hack game tricks. We simply transfer the game currency from "
    "the official website for purchasing that product. By using our app your gamer account with any of game will "
    "not ban/suspend.",
    "* We won't collect, store or disclose any of your personal information or information related to you without "
    "authorization.",
    "* All game names, trademarks and pictures belong to their respective owners.",
    "* Any of the game company not affiliated with sponsors for this app.",
    "* Google is not the sponsor, nor is it involved in any this app promotions, competitions or prizes.",
]


def instructions(paragraphs):
    # Paragraphs end with one blank; two line breaks between them, three after the second.
    out = ""
    for i, p in enumerate(paragraphs):
        out += p
        if i < len(paragraphs) - 1:
            out += " " + ("\n\n\n" if i == 1 else "\n\n")
    return out


INSTRUCTIONS_KEY = instructions(INSTRUCTIONS_EN)

INSTRUCTIONS_TR = [
    # Portuguese
    ["· Colete pedaços de skins e recompensas jogando.",
     "· Trapacear é estritamente proibido; se detectado, cancelaremos todas as recompensas.",
     "OBSERVAÇÃO:",
     "Este app não oferece nenhum método de trapaça nem hacks de jogos. Apenas transferimos a moeda do jogo "
     "comprada no site oficial. Usar nosso app não fará sua conta de jogador em nenhum jogo ser banida ou suspensa.",
     "* Não coletamos, armazenamos nem divulgamos suas informações pessoais ou dados relacionados a você sem "
     "autorização.",
     "* Todos os nomes de jogos, marcas e imagens pertencem aos seus respectivos donos.",
     "* Nenhuma empresa de jogos é afiliada aos patrocinadores deste app.",
     "* O Google não é patrocinador nem está envolvido em promoções, competições ou prêmios deste app."],
    # Malaysian
    ["· Kumpul kepingan skin dan ganjaran dengan bermain permainan.",
     "· Menipu adalah dilarang sama sekali; jika dikesan, semua ganjaran akan dibatalkan.",
     "NOTA:",
     "Aplikasi ini tidak menyediakan sebarang kaedah menipu atau menggodam permainan. Kami hanya memindahkan mata "
     "wang permainan yang dibeli dari laman web rasmi. Menggunakan aplikasi kami tidak akan menyebabkan akaun pemain "
     "anda dalam mana-mana permainan diharamkan atau digantung.",
     "* Kami tidak akan mengumpul, menyimpan atau mendedahkan sebarang maklumat peribadi anda atau maklumat berkaitan "
     "anda tanpa kebenaran.",
     "* Semua nama permainan, tanda dagangan dan gambar adalah milik pemilik masing-masing.",
     "* Tiada syarikat permainan yang bergabung dengan penaja aplikasi ini.",
     "* Google bukan penaja dan tidak terlibat dalam sebarang promosi, pertandingan atau hadiah aplikasi ini."],
    # Indonesia
    ["· Kumpulkan kepingan skin dan hadiah dengan bermain game.",
     "· Dilarang keras berbuat curang; jika ketahuan, semua hadiah akan kami batalkan.",
     "CATATAN:",
     "Aplikasi ini tidak menyediakan cara curang atau trik untuk meretas game. Kami hanya mentransfer mata uang game "
     "yang dibeli dari situs resmi. Menggunakan aplikasi kami tidak akan membuat akun pemainmu di game mana pun "
     "diblokir atau ditangguhkan.",
     "* Kami tidak akan mengumpulkan, menyimpan, atau membagikan informasi pribadimu atau informasi terkait dirimu "
     "tanpa izin.",
     "* Semua nama game, merek dagang, dan gambar adalah milik pemiliknya masing-masing.",
     "* Tidak ada perusahaan game yang berafiliasi dengan sponsor aplikasi ini.",
     "* Google bukan sponsor dan tidak terlibat dalam promosi, kompetisi, atau hadiah apa pun dari aplikasi ini."],
    # Thailand
    ["· สะสมชิ้นส่วนสกินและรางวัลได้จากการเล่นเกม",
     "· ห้ามโกงโดยเด็ดขาด หากตรวจพบ เราจะยกเลิกรางวัลทั้งหมด",
     "หมายเหตุ:",
     "แอปนี้ไม่มีวิธีโกงหรือเจาะระบบเกมใดๆ เราเพียงโอนสกุลเงินในเกมที่ซื้อจากเว็บไซต์ทางการ "
     "การใช้แอปของเราจะไม่ทำให้บัญชีผู้เล่นของคุณในเกมใดๆ ถูกแบนหรือระงับ",
     "* เราจะไม่เก็บรวบรวม จัดเก็บ หรือเปิดเผยข้อมูลส่วนบุคคลหรือข้อมูลที่เกี่ยวข้องกับคุณโดยไม่ได้รับอนุญาต",
     "* ชื่อเกม เครื่องหมายการค้า และรูปภาพทั้งหมดเป็นของเจ้าของแต่ละราย",
     "* ไม่มีบริษัทเกมใดเกี่ยวข้องกับผู้สนับสนุนของแอปนี้",
     "* Google ไม่ใช่ผู้สนับสนุนและไม่มีส่วนเกี่ยวข้องกับโปรโมชัน การแข่งขัน หรือรางวัลใดๆ ของแอปนี้"],
    # Vietnam
    ["· Chơi game để thu thập mảnh trang phục và phần thưởng.",
     "· Nghiêm cấm gian lận, nếu phát hiện, chúng tôi sẽ hủy mọi phần thưởng.",
     "LƯU Ý:",
     "Ứng dụng này không cung cấp bất kỳ cách gian lận hay hack game nào. Chúng tôi chỉ chuyển tiền trong game được "
     "mua từ trang web chính thức. Dùng ứng dụng của chúng tôi sẽ không khiến tài khoản game của bạn bị cấm hay tạm "
     "khóa.",
     "* Chúng tôi sẽ không thu thập, lưu trữ hay tiết lộ thông tin cá nhân hoặc thông tin liên quan đến bạn khi chưa "
     "được phép.",
     "* Mọi tên game, nhãn hiệu và hình ảnh đều thuộc về chủ sở hữu tương ứng.",
     "* Không công ty game nào liên kết với nhà tài trợ của ứng dụng này.",
     "* Google không phải nhà tài trợ và không tham gia vào bất kỳ chương trình khuyến mãi, cuộc thi hay giải thưởng "
     "nào của ứng dụng này."],
    # Spanish
    ["· Consigue fragmentos de aspectos y recompensas jugando.",
     "· Las trampas están totalmente prohibidas; si las detectamos, cancelaremos todas las recompensas.",
     "NOTA:",
     "Esta app no ofrece ningún método de trampa ni hackeo de juegos. Solo transferimos la moneda del juego comprada "
     "en la web oficial. Usar nuestra app no hará que tu cuenta de jugador en ningún juego sea baneada o suspendida.",
     "* No recopilaremos, guardaremos ni revelaremos tu información personal ni datos relacionados contigo sin "
     "autorización.",
     "* Todos los nombres de juegos, marcas e imágenes pertenecen a sus respectivos propietarios.",
     "* Ninguna compañía de juegos está afiliada a los patrocinadores de esta app.",
     "* Google no es patrocinador ni participa en las promociones, concursos o premios de esta app."],
    # Russian
    ["· Собирайте фрагменты скинов и награды, играя в игру.",
     "· Мошенничество строго запрещено: при его обнаружении все награды будут аннулированы.",
     "ПРИМЕЧАНИЕ:",
     "Приложение не предоставляет способов жульничества или взлома игр. Мы лишь переводим игровую валюту, купленную "
     "на официальном сайте. Использование нашего приложения не приведёт к блокировке или заморозке вашего игрового "
     "аккаунта.",
     "* Мы не собираем, не храним и не раскрываем вашу личную информацию или связанные с вами данные без вашего "
     "разрешения.",
     "* Все названия игр, товарные знаки и изображения принадлежат их владельцам.",
     "* Ни одна игровая компания не связана со спонсорами этого приложения.",
     "* Google не является спонсором и не участвует в акциях, конкурсах или розыгрышах призов этого приложения."],
    # French
    ["· Récoltez des fragments de skins et des récompenses en jouant.",
     "· La triche est strictement interdite ; en cas de fraude, toutes les récompenses seront annulées.",
     "REMARQUE :",
     "Cette application ne fournit aucune méthode de triche ni de piratage de jeux. Nous transférons simplement la "
     "monnaie du jeu achetée sur le site officiel. L'utilisation de notre application n'entraînera ni bannissement ni "
     "suspension de votre compte de joueur.",
     "* Nous ne collectons, ne conservons ni ne divulguons vos informations personnelles ou les données vous "
     "concernant sans autorisation.",
     "* Tous les noms de jeux, marques et images appartiennent à leurs propriétaires respectifs.",
     "* Aucune société de jeux n'est affiliée aux sponsors de cette application.",
     "* Google n'est pas sponsor et n'est impliqué dans aucune promotion, aucun concours ni aucun prix de cette "
     "application."],
    # German
    ["· Sammle Skin-Teile und Belohnungen, indem du spielst.",
     "· Schummeln ist streng verboten; wird es entdeckt, verfallen alle Belohnungen.",
     "HINWEIS:",
     "Diese App bietet keine Schummel- oder Hack-Methoden für Spiele. Wir übertragen lediglich Spielwährung, die auf "
     "der offiziellen Website gekauft wurde. Durch die Nutzung unserer App wird dein Spielerkonto in keinem Spiel "
     "gesperrt.",
     "* Wir erheben, speichern oder veröffentlichen keine persönlichen Daten oder Informationen über dich ohne deine "
     "Zustimmung.",
     "* Alle Spielnamen, Marken und Bilder gehören ihren jeweiligen Inhabern.",
     "* Keine Spielefirma ist mit den Sponsoren dieser App verbunden.",
     "* Google ist kein Sponsor und nicht an Aktionen, Wettbewerben oder Preisen dieser App beteiligt."],
    # Hindi
    ["· गेम खेलकर स्किन के टुकड़े और इनाम जमा करें।",
     "· धोखाधड़ी सख्त मना है, पकड़े जाने पर हम सारे इनाम रद्द कर देंगे।",
     "ध्यान दें:",
     "यह ऐप गेम हैक करने का कोई धोखाधड़ी तरीका नहीं देता। हम केवल आधिकारिक वेबसाइट से खरीदी गई गेम मुद्रा "
     "ट्रांसफ़र करते हैं। हमारे ऐप के इस्तेमाल से किसी भी गेम में आपका खाता बैन या निलंबित नहीं होगा।",
     "* हम आपकी अनुमति के बिना आपकी कोई निजी जानकारी या आपसे जुड़ी जानकारी न जमा करेंगे, न रखेंगे, न साझा करेंगे।",
     "* सभी गेम के नाम, ट्रेडमार्क और चित्र उनके अपने-अपने मालिकों के हैं।",
     "* कोई भी गेम कंपनी इस ऐप के प्रायोजकों से संबद्ध नहीं है।",
     "* Google इस ऐप का प्रायोजक नहीं है और इसके किसी प्रचार, प्रतियोगिता या इनाम से जुड़ा नहीं है।"],
    # Japanese
    ["· ゲームをプレイしてスキンのかけらと報酬を集めよう。",
     "· 不正行為は固く禁止されています。発覚した場合、すべての報酬を取り消します。",
     "注意:",
     "本アプリはゲームをハックする不正な方法を一切提供しません。公式サイトで購入したゲーム内通貨を移すだけです。"
     "本アプリを使っても、どのゲームのアカウントも停止・凍結されることはありません。",
     "* 許可なく、あなたの個人情報やあなたに関する情報を収集・保存・開示することはありません。",
     "* すべてのゲーム名、商標、画像はそれぞれの権利者に帰属します。",
     "* いずれのゲーム会社も本アプリのスポンサーとは提携していません。",
     "* Googleはスポンサーではなく、本アプリのキャンペーン、コンテスト、賞品には一切関与していません。"],
    # Korean
    ["· 게임을 플레이하며 스킨 조각과 보상을 모으세요.",
     "· 부정행위는 엄격히 금지되며, 적발 시 모든 보상이 취소됩니다.",
     "참고:",
     "이 앱은 게임을 해킹하는 어떠한 부정 방법도 제공하지 않습니다. 공식 웹사이트에서 구매한 게임 재화를 옮겨 "
     "드릴 뿐입니다. 앱을 사용해도 어떤 게임 계정도 정지되거나 차단되지 않습니다.",
     "* 허락 없이 회원님의 개인정보나 관련 정보를 수집, 저장 또는 공개하지 않습니다.",
     "* 모든 게임 이름, 상표 및 이미지의 권리는 각 소유자에게 있습니다.",
     "* 어떤 게임 회사도 이 앱의 후원사와 제휴하지 않았습니다.",
     "* Google은 후원사가 아니며 이 앱의 프로모션, 대회 또는 경품과 관련이 없습니다."],
    # Turkish
    ["· Oyunu oynayarak kostüm parçaları ve ödüller topla.",
     "· Hile kesinlikle yasaktır; tespit edilirse tüm ödüller iptal edilir.",
     "NOT:",
     "Bu uygulama oyunları hacklemek için hiçbir hile yöntemi sunmaz. Yalnızca resmi web sitesinden satın alınan "
     "oyun parasını aktarırız. Uygulamamızı kullanmak, hiçbir oyundaki hesabının yasaklanmasına veya askıya "
     "alınmasına yol açmaz.",
     "* İzin almadan kişisel bilgilerini veya seninle ilgili bilgileri toplamaz, saklamaz ve paylaşmayız.",
     "* Tüm oyun adları, ticari markalar ve görseller ilgili sahiplerine aittir.",
     "* Hiçbir oyun şirketi bu uygulamanın sponsorlarıyla bağlantılı değildir.",
     "* Google sponsor değildir ve bu uygulamanın hiçbir promosyonu, yarışması veya ödülüyle ilgisi yoktur."],
    # Arabic
    ["· اجمع قطع الأزياء والمكافآت من خلال اللعب.",
     "· الغش ممنوع منعًا باتًا، وإذا اكتُشف فسنلغي جميع المكافآت.",
     "ملاحظة:",
     "لا يوفر هذا التطبيق أي طريقة للغش أو لاختراق الألعاب. نحن ننقل فقط عملة اللعبة المشتراة من الموقع الرسمي. "
     "استخدام تطبيقنا لن يؤدي إلى حظر حسابك أو إيقافه في أي لعبة.",
     "* لن نجمع أو نخزن أو نكشف أيًّا من معلوماتك الشخصية أو المعلومات المتعلقة بك دون إذن.",
     "* جميع أسماء الألعاب والعلامات التجارية والصور مملوكة لأصحابها.",
     "* لا ترتبط أي شركة ألعاب بالجهات الراعية لهذا التطبيق.",
     "* Google ليست الجهة الراعية ولا علاقة لها بأي عروض أو مسابقات أو جوائز لهذا التطبيق."],
    # Filipino
    ["· Mangolekta ng skin pieces at gantimpala sa paglalaro.",
     "· Mahigpit na ipinagbabawal ang pandaraya; kapag nahuli, kakanselahin namin ang lahat ng gantimpala.",
     "PAALALA:",
     "Walang ibinibigay na paraan ng pandaraya o pag-hack ng laro ang app na ito. Inililipat lang namin ang game "
     "currency na binili mula sa opisyal na website. Hindi mab-ban o masususpinde ang iyong account sa anumang laro "
     "dahil sa paggamit ng aming app.",
     "* Hindi namin kokolektahin, iimbakin o ibubunyag ang iyong personal na impormasyon o impormasyong may kaugnayan "
     "sa iyo nang walang pahintulot.",
     "* Ang lahat ng pangalan ng laro, trademark at larawan ay pag-aari ng kani-kanilang may-ari.",
     "* Walang kompanya ng laro ang kaanib ng mga sponsor ng app na ito.",
     "* Hindi sponsor ang Google at hindi ito kasali sa anumang promo, paligsahan o premyo ng app na ito."],
]

SKIN_RULES_KEY = ("·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of "
                  "pieces. \n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to "
                  "redeem.")


def rules(a, b, c, d):
    return "·" + a + " \n\n·" + b + " \n\n·" + c + "\n\n·" + d


FIXED_TEXTS = [
    ("LEVEL", [
        "NÍVEL", "TAHAP", "LEVEL", "ด่าน", "MÀN", "NIVEL", "УРОВЕНЬ", "NIVEAU", "LEVEL", "स्तर", "レベル", "레벨",
        "SEVİYE", "المستوى", "LEVEL"]),
    ("Please enter your Player ID", [
        "Insira seu ID de jogador",
        "Sila masukkan ID Pemain anda",
        "Silakan masukkan ID Pemain Anda",
        "กรุณากรอก ID ผู้เล่นของคุณ",
        "Vui lòng nhập ID người chơi của bạn",
        "Introduce tu ID de jugador",
        "Введите ваш ID игрока",
        "Veuillez saisir votre identifiant de joueur",
        "Bitte gib deine Spieler-ID ein",
        "कृपया अपनी प्लेयर आईडी दर्ज करें",
        "プレイヤーIDを入力してください",
        "플레이어 ID를 입력해 주세요",
        "Lütfen Oyuncu ID'ni gir",
        "يرجى إدخال معرّف اللاعب",
        "Pakilagay ang iyong Player ID"]),
    ("Not enough diamonds to redeem this pack, please check your balance.", [
        "Diamantes insuficientes para resgatar este pacote. Verifique seu saldo.",
        "Berlian tidak mencukupi untuk menebus pek ini, sila semak baki anda.",
        "Berlian tidak cukup untuk menukar paket ini, silakan periksa saldo Anda.",
        "เพชรไม่พอสำหรับแลกแพ็กนี้ กรุณาตรวจสอบยอดคงเหลือ",
        "Không đủ kim cương để đổi gói này, vui lòng kiểm tra số dư.",
        "No tienes suficientes diamantes para canjear este paquete. Revisa tu saldo.",
        "Недостаточно алмазов для обмена на этот набор. Проверьте баланс.",
        "Pas assez de diamants pour échanger ce pack, vérifiez votre solde.",
        "Nicht genug Diamanten für dieses Paket. Bitte prüfe dein Guthaben.",
        "इस पैक को रिडीम करने के लिए हीरे कम हैं, कृपया अपना बैलेंस देखें।",
        "このパックと交換するにはダイヤが足りません。残高をご確認ください。",
        "이 팩을 교환하기에 다이아몬드가 부족합니다. 잔액을 확인해 주세요.",
        "Bu paketi almak için yeterli elmas yok, lütfen bakiyeni kontrol et.",
        "لا توجد ماسات كافية لاستبدال هذه الحزمة، يرجى التحقق من رصيدك.",
        "Kulang ang diamante para i-redeem ang pack na ito, pakitingnan ang iyong balanse."]),
    ("Not enough coins to exchange the diamonds.", [
        "Moedas insuficientes para trocar pelos diamantes.",
        "Syiling tidak mencukupi untuk menukar berlian.",
        "Koin tidak cukup untuk ditukar dengan berlian.",
        "เหรียญไม่พอสำหรับแลกเพชร",
        "Không đủ xu để đổi kim cương.",
        "No tienes suficientes monedas para cambiar por diamantes.",
        "Недостаточно монет для обмена на алмазы.",
        "Pas assez de pièces pour les échanger contre des diamants.",
        "Nicht genug Münzen, um sie gegen Diamanten zu tauschen.",
        "हीरों से बदलने के लिए सिक्के कम हैं।",
        "ダイヤと交換するにはコインが足りません。",
        "다이아몬드로 교환하기에 코인이 부족합니다.",
        "Elmasla değiştirmek için yeterli altın yok.",
        "لا توجد عملات كافية لاستبدالها بالماسات.",
        "Kulang ang barya para ipagpalit sa diamante."]),
    # The link texts must be ones the loading panel knows; languages it has none for keep the English links.
    (AGREE_KEY, [
        "Concordo com a  " + link("Política de Privacidade") + " e os " + link("Termos de Uso"),
        "Bersetuju dengan  " + link("Dasar Privasi") + " & " + link("Syarat Penggunaan"),
        "Saya menyetujui  " + link("Kebijakan Privasi") + " & " + link("Ketentuan Penggunaan"),
        "ยอมรับ  " + link("นโยบายความเป็นส่วนตัว") + " และ " + link("ข้อตกลงผู้ใช้"),
        "Đồng ý với  " + link("chính sách bảo mật") + " & " + link("Điều khoản Sử dụng"),
        "Acepto la  " + link("Política de Privacidad") + " y los " + link("Términos de Uso"),
        "Я принимаю:  " + link("политика конфиденциальности") + " и " + link("Условия использования"),
        "J'accepte la  " + link("Politique de confidentialité") + " et les " + link("Conditions d'utilisation"),
        "Ich akzeptiere die  " + link("Datenschutzbestimmungen") + " & " + link("Nutzungsbedingungen"),
        "मैं  " + link("गोपनीयता नीति") + " और " + link("उपयोग की शर्तें") + " से सहमत हूँ",
        link("秘密規約") + "と" + link("使用条件") + "に同意する",
        link("Privacy Policy") + " 및 " + link("Terms of Use") + "에 동의합니다",
        "Kabul ediyorum:  " + link("Privacy Policy") + " & " + link("Terms of Use"),
        "أوافق على  " + link("Privacy Policy") + " و " + link("Terms of Use"),
        "Sumasang-ayon sa  " + link("Privacy Policy") + " at " + link("Terms of Use")]),
    ("YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.", [
        "ASSISTA A 50 VÍDEOS PARA ATIVAR O PEDIDO.",
        "ANDA MESTI MENONTON 50 VIDEO UNTUK MENGAKTIFKAN PESANAN.",
        "ANDA HARUS MENONTON 50 VIDEO UNTUK MENGAKTIFKAN PESANAN.",
        "ต้องดูวิดีโอ 50 รายการเพื่อเปิดใช้งานคำสั่งแลก",
        "BẠN PHẢI XEM 50 VIDEO ĐỂ KÍCH HOẠT ĐƠN.",
        "DEBES VER 50 VÍDEOS PARA ACTIVAR EL PEDIDO.",
        "ПОСМОТРИТЕ 50 ВИДЕО, ЧТОБЫ АКТИВИРОВАТЬ ЗАКАЗ.",
        "REGARDEZ 50 VIDÉOS POUR ACTIVER LA COMMANDE.",
        "SIEH DIR 50 VIDEOS AN, UM DIE BESTELLUNG ZU AKTIVIEREN.",
        "ऑर्डर सक्रिय करने के लिए 50 वीडियो देखना ज़रूरी है।",
        "注文を有効にするには動画を50本見る必要があります。",
        "주문을 활성화하려면 동영상 50개를 시청해야 합니다.",
        "SİPARİŞİ ETKİNLEŞTİRMEK İÇİN 50 VİDEO İZLEMELİSİN.",
        "يجب مشاهدة 50 فيديو لتفعيل الطلب.",
        "KAILANGANG MANOOD NG 50 VIDEO PARA MA-ACTIVATE ANG ORDER."]),
    (queue("Your current queue position is:"), [
        queue("Sua posição atual na fila:"),
        queue("Kedudukan giliran anda sekarang:"),
        queue("Posisi antrean Anda saat ini:"),
        queue("ลำดับคิวปัจจุบันของคุณ:"),
        queue("Vị trí hàng đợi hiện tại của bạn:"),
        queue("Tu posición actual en la cola:"),
        queue("Ваше текущее место в очереди:"),
        queue("Votre position dans la file :"),
        queue("Deine aktuelle Position in der Warteschlange:"),
        queue("कतार में आपकी मौजूदा स्थिति:"),
        queue("現在の待ち順位:"),
        queue("현재 대기 순번:"),
        queue("Şu anki sıran:"),
        queue("موقعك الحالي في قائمة الانتظار:"),
        queue("Ang kasalukuyan mong puwesto sa pila:")]),
    ("Enter redeem page", [
        "Abra a página de resgate",
        "Masuk ke halaman tebus",
        "Masuk ke halaman penukaran",
        "เข้าสู่หน้าแลกรางวัล",
        "Vào trang đổi thưởng",
        "Entra en la página de canje",
        "Откройте страницу обмена",
        "Ouvrez la page d'échange",
        "Öffne die Einlöseseite",
        "रिडीम पेज खोलें",
        "交換ページへ",
        "교환 페이지로 이동",
        "Ödül sayfasına gir",
        "ادخل إلى صفحة الاستبدال",
        "Pumunta sa redeem page"]),
    ("You can choose one of the games you want to redeem.", [
        "Escolha um dos jogos para o qual deseja resgatar.",
        "Anda boleh memilih salah satu permainan yang ingin ditebus.",
        "Kamu bisa memilih salah satu game yang ingin ditukar.",
        "คุณเลือกเกมที่ต้องการแลกได้หนึ่งเกม",
        "Bạn có thể chọn một trò chơi muốn đổi thưởng.",
        "Puedes elegir uno de los juegos para canjear.",
        "Выберите игру, для которой хотите получить награду.",
        "Choisissez l'un des jeux pour lequel échanger.",
        "Wähle eines der Spiele, für das du einlösen möchtest.",
        "आप रिडीम के लिए अपनी पसंद का एक गेम चुन सकते हैं।",
        "交換したいゲームをひとつ選べます。",
        "교환하고 싶은 게임 중 하나를 고를 수 있습니다.",
        "Ödül almak istediğin oyunlardan birini seçebilirsin.",
        "يمكنك اختيار إحدى الألعاب التي تريد الاستبدال لها.",
        "Maaari kang pumili ng isa sa mga larong gusto mong i-redeem."]),
    ("Collect enough diamonds to redeem to your player ID.", [
        "Junte diamantes suficientes para resgatar no seu ID de jogador.",
        "Kumpul berlian secukupnya untuk ditebus ke ID pemain anda.",
        "Kumpulkan cukup berlian untuk ditukar ke ID pemainmu.",
        "สะสมเพชรให้พอเพื่อแลกเข้าสู่ ID ผู้เล่นของคุณ",
        "Thu thập đủ kim cương để đổi vào ID người chơi của bạn.",
        "Reúne suficientes diamantes para canjearlos en tu ID de jugador.",
        "Соберите достаточно алмазов, чтобы получить награду на свой ID.",
        "Récoltez assez de diamants pour échanger sur votre identifiant.",
        "Sammle genug Diamanten, um sie auf deine Spieler-ID einzulösen.",
        "अपनी प्लेयर आईडी पर रिडीम करने के लिए पर्याप्त हीरे जमा करें।",
        "ダイヤを集めて、あなたのプレイヤーIDに交換しよう。",
        "다이아몬드를 충분히 모아 플레이어 ID로 교환하세요.",
        "Oyuncu ID'ne ödül almak için yeterince elmas topla.",
        "اجمع ما يكفي من الماسات للاستبدال إلى معرّف اللاعب الخاص بك.",
        "Mag-ipon ng sapat na diamante para i-redeem sa iyong player ID."]),
    ("You need to complete Lv.300", [
        "Você precisa concluir o Nv.300",
        "Anda perlu melengkapkan Tahap 300",
        "Kamu harus menyelesaikan Lv.300",
        "คุณต้องผ่านด่าน 300",
        "Bạn cần hoàn thành màn 300",
        "Debes completar el Nv.300",
        "Нужно пройти уровень 300",
        "Vous devez terminer le niv. 300",
        "Du musst Level 300 abschließen",
        "आपको लेवल 300 पूरा करना होगा",
        "Lv.300をクリアする必要があります",
        "Lv.300 달성이 필요합니다",
        "Seviye 300 tamamlanmalı",
        "يجب عليك إكمال المستوى 300",
        "Kailangan mong tapusin ang Lv.300"]),
    ("You can also exchange gold coins for diamonds.", [
        "Você também pode trocar moedas de ouro por diamantes.",
        "Anda juga boleh menukar syiling emas kepada berlian.",
        "Kamu juga bisa menukar koin emas dengan berlian.",
        "คุณยังแลกเหรียญทองเป็นเพชรได้ด้วย",
        "Bạn cũng có thể đổi xu vàng lấy kim cương.",
        "También puedes cambiar monedas de oro por diamantes.",
        "Также можно обменять золотые монеты на алмазы.",
        "Vous pouvez aussi échanger des pièces d'or contre des diamants.",
        "Du kannst auch Goldmünzen gegen Diamanten tauschen.",
        "आप सोने के सिक्कों को हीरों में भी बदल सकते हैं।",
        "金貨をダイヤに交換することもできます。",
        "골드 코인을 다이아몬드로 교환할 수도 있습니다.",
        "Altın paraları elmasla da değiştirebilirsin.",
        "يمكنك أيضًا استبدال العملات الذهبية بالماسات.",
        "Maaari mo ring ipagpalit ang gintong barya sa diamante."]),
    ("DIAMONDS", [
        "DIAMANTES", "BERLIAN", "BERLIAN", "เพชร", "KIM CƯƠNG", "DIAMANTES", "АЛМАЗОВ", "DIAMANTS", "DIAMANTEN",
        "हीरे", "ダイヤ", "다이아몬드", "ELMAS", "ماسات", "DIAMANTE"]),
    (SKIN_RULES_KEY, [
        rules("Colete pedaços de skins jogando.", "Assista ao vídeo para coletar pedaços mais rápido.",
              "Trapacear é estritamente proibido.",
              "Depois de completar, insira o ID de jogador correto para resgatar."),
        rules("Kumpul kepingan skin dengan bermain.", "Tonton video untuk mempercepatkan pengumpulan kepingan.",
              "Menipu adalah dilarang sama sekali.",
              "Setelah lengkap, masukkan ID Pemain yang betul untuk menebus."),
        rules("Kumpulkan kepingan skin dengan bermain.", "Tonton video untuk mempercepat pengumpulan kepingan.",
              "Dilarang keras berbuat curang.",
              "Setelah terkumpul, masukkan ID Pemain yang benar untuk menukar."),
        rules("สะสมชิ้นส่วนสกินได้จากการเล่นเกม", "ดูวิดีโอเพื่อสะสมชิ้นส่วนได้เร็วขึ้น", "ห้ามโกงโดยเด็ดขาด",
              "เมื่อสะสมครบแล้ว ให้กรอก ID ผู้เล่นที่ถูกต้องเพื่อแลกรางวัล"),
        rules("Chơi game để thu thập mảnh trang phục.", "Xem video để thu thập mảnh nhanh hơn.",
              "Nghiêm cấm gian lận.", "Khi đủ mảnh, hãy nhập đúng ID người chơi để đổi."),
        rules("Consigue fragmentos de aspectos jugando.", "Mira el vídeo para reunir fragmentos más rápido.",
              "Las trampas están totalmente prohibidas.",
              "Cuando lo completes, introduce tu ID de jugador correcto para canjear."),
        rules("Собирайте фрагменты скинов, играя в игру.", "Смотрите видео, чтобы собирать фрагменты быстрее.",
              "Мошенничество строго запрещено.", "Собрав всё, введите верный ID игрока для обмена."),
        rules("Récoltez des fragments de skins en jouant.",
              "Regardez la vidéo pour récolter les fragments plus vite.", "La triche est strictement interdite.",
              "Une fois la collection complète, saisissez le bon identifiant de joueur pour l'échanger."),
        rules("Sammle Skin-Teile, indem du spielst.", "Sieh dir das Video an, um schneller Teile zu sammeln.",
              "Schummeln ist streng verboten.",
              "Wenn alles gesammelt ist, gib zum Einlösen die richtige Spieler-ID ein."),
        rules("गेम खेलकर स्किन के टुकड़े जमा करें।", "टुकड़े जल्दी जमा करने के लिए वीडियो देखें।",
              "धोखाधड़ी सख्त मना है।", "पूरा होने पर रिडीम के लिए सही प्लेयर आईडी डालें।"),
        rules("ゲームをプレイしてスキンのかけらを集めよう。", "動画を見るとかけらが早く集まります。",
              "不正行為は固く禁止されています。", "集め終わったら、正しいプレイヤーIDを入力して交換しよう。"),
        rules("게임을 플레이하며 스킨 조각을 모으세요.", "동영상을 시청하면 조각을 더 빨리 모을 수 있습니다.",
              "부정행위는 엄격히 금지됩니다.", "다 모으면 올바른 플레이어 ID를 입력해 교환하세요."),
        rules("Oyunu oynayarak kostüm parçaları topla.", "Parçaları daha hızlı toplamak için videoyu izle.",
              "Hile yapmak kesinlikle yasaktır.", "Tamamlayınca, ödül için doğru Oyuncu ID'sini gir."),
        rules("اجمع قطع الأزياء من خلال اللعب.", "شاهد الفيديو لتسريع جمع القطع.", "الغش ممنوع منعًا باتًا.",
              "بعد الاكتمال، أدخل معرّف اللاعب الصحيح للاستبدال."),
        rules("Mangolekta ng skin pieces sa paglalaro.", "Manood ng video para mas mabilis makakolekta.",
              "Mahigpit na ipinagbabawal ang pandaraya.",
              "Kapag kumpleto na, ilagay ang tamang Player ID para i-redeem."),
    ]),
    (INSTRUCTIONS_KEY, [instructions(p) for p in INSTRUCTIONS_TR]),
]
