/*
 * Answers postal-code lookups from a fixed table compiled into the program, so it needs no
 * database and no set-up call. Rows come in two shapes: a street address, or a code for a whole
 * city with street, complement and neighbourhood left empty but city, state, city code and
 * dialling code filled in. Code that shows an address has to cope with both. The table never
 * changes while the program runs, so several threads can read it at once without a lock.
 */
#include "server/data/PostalCodes.h"

#include <array>

namespace Server::PostalCodes {

namespace {

// cep, street, complement, neighbourhood, city, state, city code, dialling code.
constexpr std::array kAddresses = std::to_array<Address>({
    {"69900101", "Rua das Seringueiras", "", "Bosque Alto", "Rio Branco", "AC", "1200099", "68"},
    {"69980000", "", "", "", "Cruzeiro do Sul", "AC", "1200098", "68"},
    {"57020110", "Avenida da Orla Azul", "lado par", "Ponta Clara", "Maceió", "AL", "2700099", "82"},
    {"57300000", "", "", "", "Arapiraca", "AL", "2700098", "82"},
    {"68900120", "Rua do Meio do Mundo", "", "Centro Norte", "Macapá", "AP", "1600099", "96"},
    {"68925000", "", "", "", "Santana", "AP", "1600098", "96"},
    {"69005130", "Rua dos Igarapés", "até 900/901", "Encontro das Águas", "Manaus", "AM", "1300099", "92"},
    {"69005240", "Travessa do Boto", "", "Encontro das Águas", "Manaus", "AM", "1300099", "92"},
    {"40010140", "Ladeira do Farol Velho", "", "Pelourinho Novo", "Salvador", "BA", "2900099", "71"},
    {"40020150", "Rua das Baianas", "bloco A", "Rio Vermelho Alto", "Salvador", "BA", "2900099", "71"},
    {"44000000", "", "", "", "Feira de Santana", "BA", "2900098", "75"},
    {"60010160", "Avenida dos Jangadeiros", "", "Praia de Dentro", "Fortaleza", "CE", "2300099", "85"},
    {"63000000", "", "", "", "Juazeiro do Norte", "CE", "2300098", "88"},
    {"70040170", "Quadra Verde 12", "conjunto B", "Asa Leste", "Brasília", "DF", "5300099", "61"},
    {"70050180", "Eixo dos Ipês", "", "Setor dos Lagos", "Brasília", "DF", "5300099", "61"},
    {"29010190", "Rua da Moqueca", "", "Ilha do Sol", "Vitória", "ES", "3200099", "27"},
    {"29100000", "", "", "", "Vila Velha", "ES", "3200098", "27"},
    {"74010200", "Avenida do Cerrado", "quadra 3", "Setor Pequi", "Goiânia", "GO", "5200099", "62"},
    {"75000000", "", "", "", "Anápolis", "GO", "5200098", "62"},
    {"65010210", "Rua dos Azulejos", "", "Praia Grande Velha", "São Luís", "MA", "2100099", "98"},
    {"65900000", "", "", "", "Imperatriz", "MA", "2100098", "99"},
    {"78010220", "Rua do Pantanal Seco", "", "Porto das Araras", "Cuiabá", "MT", "5100099", "65"},
    {"78700000", "", "", "", "Rondonópolis", "MT", "5100098", "66"},
    {"79010230", "Avenida das Capivaras", "sala 2", "Jardim dos Ipês", "Campo Grande", "MS", "5000099", "67"},
    {"79800000", "", "", "", "Dourados", "MS", "5000098", "67"},
    {"30110240", "Rua do Pão de Queijo", "", "Savassi Alta", "Belo Horizonte", "MG", "3100099", "31"},
    {"30120250", "Avenida dos Inconfidentes", "apto 101", "Funcionários Novos", "Belo Horizonte", "MG",
     "3100099", "31"},
    {"38400000", "", "", "", "Uberlândia", "MG", "3100098", "34"},
    {"66010260", "Travessa do Açaí", "", "Cidade Velha Nova", "Belém", "PA", "1500099", "91"},
    {"68500000", "", "", "", "Marabá", "PA", "1500098", "94"},
    {"58010270", "Rua do Ponto Extremo", "", "Cabo Branco Alto", "João Pessoa", "PB", "2500099", "83"},
    {"58400000", "", "", "", "Campina Grande", "PB", "2500098", "83"},
    {"80010280", "Rua das Araucárias", "fundos", "Alto da Glória Nova", "Curitiba", "PR", "4100099", "41"},
    {"80020290", "Alameda dos Pinhões", "", "Batel Novo", "Curitiba", "PR", "4100099", "41"},
    {"86000000", "", "", "", "Londrina", "PR", "4100098", "43"},
    {"50010300", "Rua do Frevo", "", "Recife Antigo Novo", "Recife", "PE", "2600099", "81"},
    {"50020310", "Avenida dos Maracatus", "lado ímpar", "Boa Viagem Alta", "Recife", "PE", "2600099", "81"},
    {"64000320", "Rua das Carnaúbas", "", "Centro Sul", "Teresina", "PI", "2200099", "86"},
    {"64200000", "", "", "", "Parnaíba", "PI", "2200098", "86"},
    {"20010330", "Rua do Bondinho", "casa 2", "Santa Teresa Alta", "Rio de Janeiro", "RJ", "3300099", "21"},
    {"20020340", "Avenida da Garoa Fina", "", "Copacabana Velha", "Rio de Janeiro", "RJ", "3300099", "21"},
    {"24000000", "", "", "", "Niterói", "RJ", "3300098", "21"},
    {"59010350", "Rua das Dunas Brancas", "", "Ponta Negra Alta", "Natal", "RN", "2400099", "84"},
    {"59600000", "", "", "", "Mossoró", "RN", "2400098", "84"},
    {"90010360", "Rua do Chimarrão", "", "Cidade Baixa Nova", "Porto Alegre", "RS", "4300099", "51"},
    {"90020370", "Avenida dos Gaúchos", "conjunto 4", "Moinhos Altos", "Porto Alegre", "RS", "4300099", "51"},
    {"95000000", "", "", "", "Caxias do Sul", "RS", "4300098", "54"},
    {"76800380", "Rua da Madeira-Mamoré", "", "Triângulo Novo", "Porto Velho", "RO", "1100099", "69"},
    {"76900000", "", "", "", "Ji-Paraná", "RO", "1100098", "69"},
    {"69300390", "Rua do Monte Roraima", "", "Caçari Alto", "Boa Vista", "RR", "1400099", "95"},
    {"69340000", "", "", "", "Mucajaí", "RR", "1400098", "95"},
    {"88010400", "Rua da Ponte Pênsil", "loja 1", "Lagoa Azul", "Florianópolis", "SC", "4200099", "48"},
    {"89200000", "", "", "", "Joinville", "SC", "4200098", "47"},
    {"01010410", "Rua da Garoa", "", "Sé Nova", "São Paulo", "SP", "3500099", "11"},
    {"01020420", "Avenida dos Bandeirantes Velhos", "de 1001 a 2000", "Paraíso Alto", "São Paulo", "SP",
     "3500099", "11"},
    {"13000000", "", "", "", "Campinas", "SP", "3500098", "19"},
    {"49010430", "Rua do Caranguejo", "", "Atalaia Nova", "Aracaju", "SE", "2800099", "79"},
    {"49500000", "", "", "", "Itabaiana", "SE", "2800098", "79"},
    {"77010440", "Quadra do Capim Dourado", "lote 7", "Plano Diretor Norte", "Palmas", "TO", "1700099", "63"},
    {"77800000", "", "", "", "Araguaína", "TO", "1700098", "63"},
});

} // namespace

// Returns a view of the table itself, not a copy. The table and the literals its fields point to
// last as long as the program, so a caller may keep the span or any field. The order is that of
// the source, grouped by state and not sorted by code: the rows from 69900101 and 69980000 are
// followed by 57020110. The array takes its size from the rows, so a new one needs no count
// changed.
std::span<const Address> All() {
    return kAddresses;
}

// Goes through the rows in order and compares the whole text, so the caller must pass the bare 8
// digits: "01010410" finds a row, while "01010-410" or "1010410" gives nullptr. Codes have to stay
// text for the same reason, since a number would lose the leading zero. A binary search would not
// work on this table, because it is not sorted by code. If a code were entered twice, the first
// row would win. The pointer leads into the table, so it stays valid and must not be freed.
const Address* Find(std::string_view digits) {
    for (const Address& address : kAddresses)
        if (address.cep == digits)
            return &address;
    return nullptr;
}

} // namespace Server::PostalCodes
